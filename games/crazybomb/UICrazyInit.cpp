#include "games/crazybomb/UICrazyInit.h"
#include "games/shell/ViewParts.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/device/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/ReferenceCollector.h"
#include "framework/SoundComponent.h"
#include "framework/UIComponent.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/shell/GameManager.h"
#include "games/shell/GamePlayerComponent.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/DEDADUredode.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SceneType.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"

namespace games {

using fw::Data;


// ---- start screen

void UICrazyInit::Awake() {
    _UIType = fw::_UIType::UICrazyInit;
    Instance = engine::Ref<UICrazyInit>(this);
    auto* refs = GetComponent<fw::ReferenceCollector>();
    PlayBtn = ObjectOf(refs, "PlayBtn");
    PlayBtnTxt = ComponentOf<engine::Text>(ChildOf(PlayBtn, "Text"));
    SetBtn = ObjectOf(refs, "SetBtn");
    VibrationBtn = ObjectOf(refs, "VibrationBtn");
    Vibration = ChildOf(VibrationBtn, "False");
    SoundBtn = ObjectOf(refs, "SoundBtn");
    Sound = ChildOf(SoundBtn, "False");
    PrivacyAgreementBtn = ObjectOf(refs, "PrivacyAgreementBtn");
    LanguageBtn = ObjectOf(refs, "LanguageBtn");
    dropdown = ComponentOf<engine::Dropdown>(LanguageBtn);
    CoinBtn = ObjectOf(refs, "CoinBtn");
    CashBtn = ObjectOf(refs, "CashBtn");
    Languages = ObjectOf(refs, "Languages");
    Language = ObjectOf(refs, "Language");
    LanguageTxt = ComponentOf<engine::Text>(ObjectOf(refs, "LanguageTxt"));
    CoinTxt = ComponentOf<engine::Text>(ObjectOf(refs, "CoinTxt"));
    CashTxt = ComponentOf<engine::Text>(ObjectOf(refs, "CashTxt"));
    armature = ComponentOf<engine::SkeletonAnimation>(ObjectOf(refs, "armature"));
    PrivacyPolicyView = ObjectOf(refs, "PrivacyPolicyView");
    PPVCloseBtn = ObjectOf(refs, "PPVCloseBtn");
    HomeBtn = ObjectOf(refs, "HomeBtn");
    HomeTxt = ComponentOf<engine::Text>(ChildOf(HomeBtn, "Text"));
    for (int i = 0;; ++i) {
        auto button = ObjectOf(refs, "sdkBtns" + std::to_string(i));
        if (!button) break;
        sdkBtns.push_back(button);
    }
    sdkBtn = ObjectOf(refs, "sdkBtn");

    auto self = engine::Ref<UICrazyInit>(this);
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(PlayBtn.Get(), [self] { if (auto* v = self.Get()) v->PlayBtnClickEvent(); });
    events->AddClickTrigger(SetBtn.Get(), [self] { if (auto* v = self.Get()) v->SetBtnClickEvent(); });
    events->AddClickTrigger(VibrationBtn.Get(), [self] { if (auto* v = self.Get()) v->VibrationBtnClickEvent(); });
    events->AddClickTrigger(SoundBtn.Get(), [self] { if (auto* v = self.Get()) v->SoundBtnClickEvent(); });
    events->AddClickTrigger(PrivacyAgreementBtn.Get(), [self] { if (auto* v = self.Get()) v->PrivacyAgreementBtnClickEvent(); });
    events->AddClickTrigger(PPVCloseBtn.Get(), [self] { if (auto* v = self.Get()) v->PPVCloseBtnOnClick(); });
    events->AddClickTrigger(HomeBtn.Get(), [] {
        if (auto* shell = GameManager::Instance.Get()) shell->ExitGame();
    });
    const auto& login = sdk::FrameConst::loginInfo;
    const int balance = login ? login->configDto.gameScenesMap.Balance : 0;
    if (balance == 1) {
        events->AddClickTrigger(CoinBtn.Get(), [self] { if (auto* v = self.Get()) v->CoinBtnClickEvent(); });
        events->AddClickTrigger(CashBtn.Get(), [self] { if (auto* v = self.Get()) v->CashBtnClickEvent(); });
    } else if (balance == 0) {
        Show(CashBtn, false);
    }
    if (auto* mascot = armature.Get()) {
        mascot->AnimationState().Complete.Add(self, [self](engine::skeleton::TrackEntry& entry) {
            auto* v = self.Get();
            if (v && entry.AnimationName() == "title" && v->armature) v->armature->Play("title_xunhuan");
        });
    }
    SetSDKBtn();
}

void UICrazyInit::Start() {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlayBgm(fw::SoundClassify::BGMType::BGM2);
    SetLanguage();
    SetMeney();
    SetSound();
    SetVibration();
    for (const auto& button : {VibrationBtn, SoundBtn, PrivacyAgreementBtn})
        if (auto* b = button.Get()) b->GetTransform()->SetLocalScale(engine::Vector3::zero());
    isOpen = false;
    if (auto* list = dropdown.Get()) {
        list->ClearOptions();
        list->AddOptions(std::vector<std::string>(languagesTips.begin(), languagesTips.end()));
        const int stored = engine::PlayerPrefs::GetInt("languages_save_key", 0);
        for (std::size_t i = 0; i < indexs.size(); ++i)
            if (indexs[i] == stored) list->SetValueWithoutNotify(static_cast<int>(i));
        auto self = engine::Ref<UICrazyInit>(this);
        list->onValueChanged.Add(self, [self](int index) {
            if (auto* v = self.Get()) v->ChangeLanguage(index);
        });
    }
    if (auto* mascot = armature.Get()) {
        mascot->SetSortingOrder(sortingOrder + 5);
        mascot->Play("title", 1);
    }
    const auto safe = engine::Screen::SafeArea();
    if (static_cast<int>(static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height)) != 0) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform()->Find("Bg/Root")))
            rect->SetOffsetMax({rect->OffsetMax().x, -50});
    }
    sdk::AdModel::ShowBanner("");
}

void UICrazyInit::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

void UICrazyInit::ChangeLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(indexs.size())) return;
    const int code = indexs[static_cast<size_t>(index)];
    sdk::LanguagesTool::Ins()->ChangeLanguages(code);
    Data::SetLanguagesToolKey(code);
    if (auto* hud = UICrazyBomb::Instance.Get()) hud->SetLanguage();
    SetLanguage();
}

void UICrazyInit::PlayBtnClickEvent() {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlayBgm(fw::SoundClassify::BGMType::BGM1);
    Close(fw::_UIType::UICrazyInit);
    if (auto* board = BubbleComponent::Instance.Get()) board->Recovery();
    if (auto* hud = UICrazyBomb::Instance.Get()) hud->ComeInAnimation(true);
}

void UICrazyInit::SetBtnClickEvent() {
    if (isAnination) return;
    isSet = !isSet;
    SetAnination(isSet);
}

void UICrazyInit::SetAnination(bool flag) {
    isAnination = true;
    auto self = engine::Ref<UICrazyInit>(this);
    auto done = [self] {
        if (auto* v = self.Get()) v->isAnination = false;
    };
    auto scaleLater = [self, done](engine::Ref<engine::GameObject> button, float after, float to, bool last) {
        auto go = [button, to, last, done] {
            auto* b = button.Get();
            if (!b) {
                if (last) done();
                return;
            }
            auto tween = engine::TweenScale(b->GetTransform(), to, 0.4f);
            tween->SetTarget(b->GetTransform());
            if (last) tween->OnComplete(done);
        };
        auto* delay = fw::DelayComponent::Instance.Get();
        if (after <= 0 || !delay) {
            go();
        } else {
            delay->DelayAction(go, after);
        }
    };
    if (flag) {
        scaleLater(VibrationBtn, 0, 1, false);
        scaleLater(SoundBtn, 0.1f, 1, false);
        scaleLater(PrivacyAgreementBtn, 0.2f, 1, true);
    } else {
        scaleLater(PrivacyAgreementBtn, 0, 0, false);
        scaleLater(SoundBtn, 0.1f, 0, false);
        scaleLater(VibrationBtn, 0.2f, 0, true);
    }
}

void UICrazyInit::VibrationBtnClickEvent() {
    if (isAnination) return;
    Data::SetVibration(Data::Vibration() == 0 ? 1 : 0);
    SetVibration();
}

void UICrazyInit::SoundBtnClickEvent() {
    if (isAnination) return;
    FlipSoundSwitches();
    SetSound();
}

void UICrazyInit::PrivacyAgreementBtnClickEvent() {
    if (!isAnination) Show(PrivacyPolicyView, true);
}

void UICrazyInit::PPVCloseBtnOnClick() { Show(PrivacyPolicyView, false); }

void UICrazyInit::LanguageBtnClickEvent() {
    Show(Languages, !isOpen);
    isOpen = !isOpen;
}

void UICrazyInit::SetLanguage() {
    if (auto* t = PlayBtnTxt.Get()) t->SetText(Tr("Play"));
    if (auto* t = HomeTxt.Get()) t->SetText(Tr("Home"));
}

void UICrazyInit::SetMeney() {
    if (auto* t = CoinTxt.Get()) t->SetText(Data::Coin());
}

void UICrazyInit::SetSound() { Show(Sound, Data::Sound() == 0); }

void UICrazyInit::SetVibration() { Show(Vibration, Data::Vibration() == 0); }

void UICrazyInit::SetSDKBtn() {
    const int s = Data::SDKBtnGuideDazi();
    for (std::size_t i = 0; i < sdkBtns.size(); ++i) Show(sdkBtns[i], s >= 2 || (s >= 0 && s >= static_cast<int>(i)));
    if (sdkBtns.size() > 1)
        Show(sdkBtns[1], sdk::DEDADUredode::SceneEntrance(sdk::ExtendsSceneType::OldInvited) && s > 0);
    Show(sdkBtn, sdk::DEDADUredode::SceneEntrance(sdk::ExtendsSceneType::IntegralWall) && s > 1);
}

// ---- pause dialog

void UICrazyPauseComponent::Awake() {
    Instance = engine::Ref<UICrazyPauseComponent>(this);
    SetUp(fw::_UIType::UICrazyPause, fw::_UIType::UICrazyInit);
}

void UICrazyPauseComponent::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

} // namespace games
