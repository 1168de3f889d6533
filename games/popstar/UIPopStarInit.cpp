#include "games/popstar/UIPopStarInit.h"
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
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/popstar/UIPopStar.h"
#include "games/shell/GameManager.h"
#include "games/shell/GamePlayerComponent.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"

namespace games {

using fw::Data;

// ---- start screen

void UIPopStarInit::Awake() {
    _UIType = fw::_UIType::UIPopStarInit;
    Instance = engine::Ref<UIPopStarInit>(this);
    auto* refs = GetComponent<fw::ReferenceCollector>();
    PlayBtn = ObjectOf(refs, "PlayBtn");
    PlayBtnTxt = ComponentOf<engine::Text>(ChildOf(PlayBtn, "Text"));
    SetBtn = ObjectOf(refs, "SetBtn");
    VibrationBtn = ObjectOf(refs, "VibrationBtn");
    Vibration = ChildOf(VibrationBtn, "False");
    SoundBtn = ObjectOf(refs, "SoundBtn");
    Sound = ChildOf(SoundBtn, "False");
    LanguageBtn = ObjectOf(refs, "LanguageBtn");
    dropdown = ComponentOf<engine::Dropdown>(LanguageBtn);
    Languages = ObjectOf(refs, "Languages");
    Language = ObjectOf(refs, "Language");
    LanguageTxt = ComponentOf<engine::Text>(ObjectOf(refs, "LanguageTxt"));
    CoinTxt = ComponentOf<engine::Text>(ObjectOf(refs, "CoinTxt"));
    (void)ObjectOf(refs, "CashTxt");
    armature = ComponentOf<engine::SkeletonAnimation>(ObjectOf(refs, "armature"));
    PrivacyPolicyView = ObjectOf(refs, "PrivacyPolicyView");
    PPVCloseBtn = ObjectOf(refs, "PPVCloseBtn");
    homeBtn = ObjectOf(refs, "homeBtn");
    HomeTxt = ComponentOf<engine::Text>(ObjectOf(refs, "HomeTxt"));

    auto self = engine::Ref<UIPopStarInit>(this);
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(PlayBtn.Get(), [self] { if (auto* v = self.Get()) v->PlayBtnClickEvent(); });
    events->AddClickTrigger(SetBtn.Get(), [self] { if (auto* v = self.Get()) v->SetBtnClickEvent(); });
    events->AddClickTrigger(VibrationBtn.Get(), [self] { if (auto* v = self.Get()) v->VibrationBtnClickEvent(); });
    events->AddClickTrigger(SoundBtn.Get(), [self] { if (auto* v = self.Get()) v->SoundBtnClickEvent(); });
    events->AddClickTrigger(PPVCloseBtn.Get(), [self] { if (auto* v = self.Get()) v->PPVCloseBtnOnClick(); });
    events->AddClickTrigger(homeBtn.Get(), [] {
        if (auto* shell = GameManager::Instance.Get()) shell->ExitGame();
    });
    if (auto* mascot = armature.Get()) {
        mascot->AnimationState().Complete.Add(self, [self](engine::skeleton::TrackEntry& entry) {
            auto* v = self.Get();
            if (v && entry.AnimationName() == "title" && v->armature) v->armature->Play("title_xunhuan");
        });
    }
    // While the tutorial runs, the step to resume gets stock to be done with.
    const int step = Data::PopStarGuideDazi();
    if (step == 0 || step == 1) {
        Data::SetPopStarBombCount(3);
        Data::SetPopStarRefreshCount(3);
        Data::SetPopStarBrushCount(3);
        Data::SetPopStarWindmillCount(3);
        Data::SetPopStarGuideDazi(0);
    } else if (step == 2) {
        Data::SetPopStarRefreshCount(3);
        Data::SetPopStarBrushCount(3);
        Data::SetPopStarWindmillCount(3);
    } else if (step == 3 || step == 4) {
        Data::SetPopStarBrushCount(3);
        Data::SetPopStarWindmillCount(3);
        Data::SetPopStarGuideDazi(3);
    } else if (step == 5) {
        Data::SetPopStarWindmillCount(3);
    }
}

void UIPopStarInit::Start() {
    if (auto* mascot = armature.Get()) mascot->SetSortingOrder(sortingOrder + 1);
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlayBgm(fw::SoundClassify::BGMType::BGM2);
    SetLanguage();
    SetMeney();
    SetSound();
    SetVibration();
    if (auto* v = VibrationBtn.Get()) v->GetTransform()->SetLocalScale(engine::Vector3::zero());
    if (auto* s = SoundBtn.Get()) s->GetTransform()->SetLocalScale(engine::Vector3::zero());
    isOpen = false;
    if (auto* list = dropdown.Get()) {
        list->ClearOptions();
        list->AddOptions(std::vector<std::string>(languagesTips.begin(), languagesTips.end()));
        const int stored = engine::PlayerPrefs::GetInt("languages_save_key", 0);
        for (std::size_t i = 0; i < indexs.size(); ++i) {
            if (indexs[i] == stored) list->SetValueWithoutNotify(static_cast<int>(i));
        }
        auto self = engine::Ref<UIPopStarInit>(this);
        list->onValueChanged.Add(self, [self](int index) {
            if (auto* v = self.Get()) v->ChangeLanguage(index);
        });
    }
    if (auto* mascot = armature.Get()) mascot->Play("title", 1);
    const auto safe = engine::Screen::SafeArea();
    if (static_cast<int>(static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height)) != 0) {
        if (auto* root = GetTransform()->Find("Bg/Root")) {
            if (auto* rect = dynamic_cast<engine::RectTransform*>(root)) rect->SetOffsetMax({rect->OffsetMax().x, -60});
        }
    }
}

void UIPopStarInit::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

void UIPopStarInit::ChangeLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(indexs.size())) return;
    const int code = indexs[static_cast<size_t>(index)];
    if (auto* tool = sdk::LanguagesTool::Ins()) tool->ChangeLanguages(code);
    Data::SetLanguagesToolKey(code);
    if (auto* hud = UIPopStar::Instance.Get()) hud->SetLanguage();
    SetLanguage();
}

void UIPopStarInit::PlayBtnClickEvent() {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlayBgm(fw::SoundClassify::BGMType::BGM1);
    Close(fw::_UIType::UIPopStarInit);
    if (auto* board = PopStarBubbleComponent::Instance.Get()) board->NewGame();
    if (auto* hud = UIPopStar::Instance.Get()) hud->ComeInAnimation(true);
}

void UIPopStarInit::SetBtnClickEvent() {
    if (isAnination) return;
    isSet = !isSet;
    SetAnination(isSet);
}

void UIPopStarInit::SetAnination(bool flag) {
    isAnination = true;
    auto self = engine::Ref<UIPopStarInit>(this);
    auto done = [self] {
        if (auto* v = self.Get()) v->isAnination = false;
    };
    auto* delay = fw::DelayComponent::Instance.Get();
    auto scaleLater = [delay, done](engine::Ref<engine::GameObject> button, float after, float to, bool last) {
        auto go = [button, to, last, done] {
            auto* b = button.Get();
            if (!b) {
                if (last) done();
                return;
            }
            auto tween = engine::TweenScale(b->GetTransform(), to, 0.4f);
            if (last) tween->OnComplete(done);
        };
        if (after <= 0 || !delay) {
            go();
        } else {
            delay->DelayAction(go, after);
        }
    };
    if (flag) {
        scaleLater(VibrationBtn, 0, 1, false);
        scaleLater(SoundBtn, 0.1f, 1, true);
    } else {
        scaleLater(SoundBtn, 0.1f, 0, false);
        scaleLater(VibrationBtn, 0.2f, 0, true);
    }
}

void UIPopStarInit::VibrationBtnClickEvent() {
    if (isAnination) return;
    Data::SetVibration(Data::Vibration() == 0 ? 1 : 0);
    SetVibration();
}

void UIPopStarInit::SoundBtnClickEvent() {
    if (isAnination) return;
    FlipSoundSwitches();
    SetSound();
}

void UIPopStarInit::PPVCloseBtnOnClick() { Show(PrivacyPolicyView, false); }

void UIPopStarInit::PrivacyAgreementBtnClickEvent() {
    if (!isAnination) Show(PrivacyPolicyView, true);
}

void UIPopStarInit::LanguageBtnClickEvent() {
    Show(Languages, !isOpen);
    isOpen = !isOpen;
}

void UIPopStarInit::SetLanguage() {
    if (auto* t = PlayBtnTxt.Get()) t->SetText(Tr("Play"));
    if (auto* t = HomeTxt.Get()) t->SetText(Tr("Home"));
}

void UIPopStarInit::SetMeney() {
    if (auto* t = CoinTxt.Get()) t->SetText(Data::Coin());
}

void UIPopStarInit::SetSound() { Show(Sound, Data::Sound() == 0); }

void UIPopStarInit::SetVibration() { Show(Vibration, Data::Vibration() == 0); }

// ---- pause dialog

void UIPopStarPause::Awake() {
    Instance = engine::Ref<UIPopStarPause>(this);
    SetUp(fw::_UIType::UIPopStarPause, fw::_UIType::UIPopStarInit);
}

void UIPopStarPause::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

} // namespace games
