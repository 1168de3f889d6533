#pragma once
#include "games/shell/GamePauseDialog.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "framework/UI.h"

#include <array>
#include <string>

namespace games {

// The pop-star start screen over the HUD: title music and mascot, coin balance, Play, a settings
// fold-out with the sound and vibration switches, the language list and the button that leaves the
// game. While the tutorial runs it seeds the prop stocks so that the step it resumes can be done.
class UIPopStarInit : public fw::UI {
public:
    static inline engine::Ref<UIPopStarInit> Instance;
    static constexpr std::array<const char*, 10> languagesTips{"EN", "ID", "BR", "TH", "MY", "PH", "VN", "RU", "JP", "ES"};
    static constexpr std::array<int, 10> indexs{14, 11, 5, 7, 4, 2, 12, 1, 6, 8};

    engine::Ref<engine::GameObject> PlayBtn, SetBtn, VibrationBtn, Vibration, SoundBtn, Sound, LanguageBtn;
    engine::Ref<engine::Text> PlayBtnTxt, LanguageTxt, CoinTxt, HomeTxt;
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::GameObject> Languages, Language, PrivacyPolicyView, PPVCloseBtn, homeBtn;
    engine::Ref<engine::SkeletonAnimation> armature;
    bool isOpen = false;
    bool isSet = false;
    bool isAnination = false;

    void PlayBtnClickEvent();
    void SetBtnClickEvent();
    void VibrationBtnClickEvent();
    void SoundBtnClickEvent();
    void PPVCloseBtnOnClick();
    void PrivacyAgreementBtnClickEvent();
    void LanguageBtnClickEvent();
    void SetLanguage();
    void SetMeney();
    void SetSound();
    void SetVibration();
    void SetAnination(bool flag);
    void SetSDKBtn() {}
    void Init() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChangeLanguage(int index);
};

// The pause dialog: continue, back to the start screen (saving the board), leave the game, and the
// sound and vibration switches.
class UIPopStarPause : public GamePauseDialog {
public:
    static inline engine::Ref<UIPopStarPause> Instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace games
