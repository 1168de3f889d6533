#pragma once
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "framework/ReferenceCollector.h"
#include "framework/UI.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace games {

// What the board games' start screens share: Play and its label, the coin balance, the settings
// fold-out whose switches take no tap while it moves, the privacy text, the language list of ten
// entries that relabels the screen and its game's HUD, and the title mascot. Each game's screen
// adds its own buttons and says what Play does, which HUD hears a language change and which
// buttons the fold-out moves.
class GameStartScreen : public fw::UI {
public:
    static inline const std::array<std::string, 10> languagesTips{"EN", "ID", "BR", "TH", "MY", "PH", "VN", "RU", "JP", "ES"};
    static constexpr std::array<std::int32_t, 10> indexs{14, 11, 5, 7, 4, 2, 12, 1, 6, 8};

    engine::Ref<engine::GameObject> PlayBtn, SetBtn, VibrationBtn, Vibration, SoundBtn, Sound, LanguageBtn;
    engine::Ref<engine::GameObject> Languages, Language, PrivacyPolicyView, PPVCloseBtn;
    engine::Ref<engine::Text> PlayBtnTxt, LanguageTxt, CoinTxt, HomeTxt;
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::SkeletonAnimation> armature;
    bool isOpen = false;
    bool isSet = false;
    bool isAnination = false;

    virtual void PlayBtnClickEvent() = 0;
    void SetBtnClickEvent();
    void VibrationBtnClickEvent();
    void SoundBtnClickEvent();
    void PrivacyAgreementBtnClickEvent();
    void PPVCloseBtnOnClick();
    void LanguageBtnClickEvent();
    void SetLanguage();
    void SetMeney();
    void SetSound();
    void SetVibration();
    void SetAnination(bool flag);
    void ChangeLanguage(int index);

protected:
    // A button of the fold-out and when it moves after the tap: the buttons unfold in their order,
    // the last one's tween ending the animation, and fold in the reverse order, the first one's.
    struct FoldStep {
        engine::Ref<engine::GameObject> button;
        float unfoldAfter;
        float foldAfter;
    };
    // The shared members from the view's reference table, their taps, and the title mascot's loop.
    void SetUpStartScreen(fw::ReferenceCollector* refs);
    // The first frame's shared part: labels, switches, the fold-out closed, the language list with
    // the stored choice, the title clip; under a notch the screen's root moves down by `notchOffset`.
    void StartStartScreen(float notchOffset);
    // A tap on `button` leaves the game for the host app.
    static void BindHome(const engine::Ref<engine::GameObject>& button);

    virtual std::vector<FoldStep> FoldSteps() const = 0;
    // The game's HUD relabels itself after a language change.
    virtual void RelabelHud() = 0;
};

} // namespace games
