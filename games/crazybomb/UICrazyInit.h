#pragma once
#include "games/shell/GamePauseDialog.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "framework/UI.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace games {

// The crazy-bomb start screen over the HUD: title music and mascot, the coin balance, Play (which
// restores the saved board or lays a new one), a settings fold-out with sound, vibration and the
// privacy text, a language list of ten entries and the way back to the host app. The switches
// take no tap while the fold-out animates.
class UICrazyInit : public fw::UI {
public:
    static inline engine::Ref<UICrazyInit> Instance;

    static inline const std::array<std::string, 10> languagesTips{"EN", "ID", "BR", "TH", "MY", "PH", "VN", "RU", "JP", "ES"};
    static constexpr std::array<std::int32_t, 10> indexs{14, 11, 5, 7, 4, 2, 12, 1, 6, 8};

    engine::Ref<engine::GameObject> PlayBtn, SetBtn, VibrationBtn, Vibration, SoundBtn, Sound;
    engine::Ref<engine::GameObject> PrivacyAgreementBtn, PrivacyPolicyView, PPVCloseBtn;
    engine::Ref<engine::GameObject> LanguageBtn, Languages, Language, CoinBtn, CashBtn, HomeBtn;
    engine::Ref<engine::Text> PlayBtnTxt, LanguageTxt, CoinTxt, CashTxt, HomeTxt;
    engine::Ref<engine::Dropdown> dropdown;
    engine::Ref<engine::SkeletonAnimation> armature;
    std::vector<engine::Ref<engine::GameObject>> sdkBtns;
    engine::Ref<engine::GameObject> sdkBtn;
    bool isOpen = false;
    bool isSet = false;
    bool isAnination = false;

    void PlayBtnClickEvent();
    void SetBtnClickEvent();
    void VibrationBtnClickEvent();
    void SoundBtnClickEvent();
    void PrivacyAgreementBtnClickEvent();
    void PPVCloseBtnOnClick();
    void LanguageBtnClickEvent();
    void CoinBtnClickEvent() {}
    void CashBtnClickEvent() {}
    void SetLanguage();
    void SetMeney();
    void SetSound();
    void SetVibration();
    void SetSDKBtn();
    void SetAnination(bool flag);
    void ChangeLanguage(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// The crazy-bomb pause dialog: continue, back to the start screen (the board saved), leave the
// game, and the sound and vibration switches. The board is not stopped while it is open.
class UICrazyPauseComponent : public GamePauseDialog {
public:
    static inline engine::Ref<UICrazyPauseComponent> Instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace games
