/*
 * Runs the common part of a start screen and leaves the rest to the derived class.
 * SetUpStartScreen must come first, since it finds the objects and binds their taps;
 * StartStartScreen then brings the screen in line with the stored settings. A tap on a switch
 * changes the stored value and redraws from it. isAnination is the lock shared by the fold-out and
 * its switches: SetAnination raises it and the last button's tween lowers it.
 */
#include "games/shell/GameStartScreen.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/device/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/SoundComponent.h"
#include "games/shell/GameManager.h"
#include "games/shell/ViewParts.h"
#include "sdk/core/LanguagesTool.h"

namespace games {

using fw::Data;

void GameStartScreen::SetUpStartScreen(fw::ReferenceCollector* refs) {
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
    armature = ComponentOf<engine::SkeletonAnimation>(ObjectOf(refs, "armature"));
    PrivacyPolicyView = ObjectOf(refs, "PrivacyPolicyView");
    PPVCloseBtn = ObjectOf(refs, "PPVCloseBtn");

    auto self = engine::Ref<GameStartScreen>(this);
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(PlayBtn.Get(), [self] { if (auto* v = self.Get()) v->PlayBtnClickEvent(); });
    events->AddClickTrigger(SetBtn.Get(), [self] { if (auto* v = self.Get()) v->SetBtnClickEvent(); });
    events->AddClickTrigger(VibrationBtn.Get(), [self] { if (auto* v = self.Get()) v->VibrationBtnClickEvent(); });
    events->AddClickTrigger(SoundBtn.Get(), [self] { if (auto* v = self.Get()) v->SoundBtnClickEvent(); });
    events->AddClickTrigger(PPVCloseBtn.Get(), [self] { if (auto* v = self.Get()) v->PPVCloseBtnOnClick(); });
    if (auto* mascot = armature.Get()) {
        mascot->AnimationState().Complete.Add(self, [self](engine::skeleton::TrackEntry& entry) {
            auto* v = self.Get();
            // The opening clip hands over to the looping one; the name check keeps the end of
            // another clip from restarting it.
            if (v && entry.AnimationName() == "title" && v->armature) v->armature->Play("title_xunhuan");
        });
    }
}

void GameStartScreen::BindHome(const engine::Ref<engine::GameObject>& button) {
    fw::MonoEventComponent::Instance()->AddClickTrigger(button.Get(), [] {
        if (auto* shell = GameManager::Instance.Get()) shell->ExitGame();
    });
}

void GameStartScreen::StartStartScreen(float notchOffset) {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlayBgm(fw::SoundClassify::BGMType::BGM2);
    SetLanguage();
    SetMeney();
    SetSound();
    SetVibration();
    // Scale zero matches isSet being false, so the first tap on SetBtn unfolds the buttons.
    for (const auto& step : FoldSteps())
        if (auto* b = step.button.Get()) b->GetTransform()->SetLocalScale(engine::Vector3::zero());
    isOpen = false;
    if (auto* list = dropdown.Get()) {
        list->ClearOptions();
        list->AddOptions(std::vector<std::string>(languagesTips.begin(), languagesTips.end()));
        const int stored = engine::PlayerPrefs::GetInt("languages_save_key", 0);
        // The stored value is a language code, not a list position: 5 is found at position 2,
        // which shows BR. The default 0 is not in indexs and leaves the selection alone. The
        // listener is added afterwards, so restoring the choice does not trigger ChangeLanguage.
        for (std::size_t i = 0; i < indexs.size(); ++i)
            if (indexs[i] == stored) list->SetValueWithoutNotify(static_cast<int>(i));
        auto self = engine::Ref<GameStartScreen>(this);
        list->onValueChanged.Add(self, [self](int index) {
            if (auto* v = self.Get()) v->ChangeLanguage(index);
        });
    }
    if (auto* mascot = armature.Get()) mascot->Play("title", 1);
    const auto safe = engine::Screen::SafeArea();
    // This is the gap above the safe area, cut to whole pixels: a height of 2400 with a safe area
    // from 0 to 2300 gives 100 and moves the root, while a gap of 0.4 counts as none.
    if (static_cast<int>(static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height)) != 0) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform()->Find("Bg/Root")))
            rect->SetOffsetMax({rect->OffsetMax().x, -notchOffset});
    }
}

// The list position is turned into a language code, so 0 selects code 14. The tool switches before
// SetLanguage fetches the labels again, and the stored code lets Init apply the language at the
// next scene start.
void GameStartScreen::ChangeLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(indexs.size())) return;
    const int code = indexs[static_cast<size_t>(index)];
    if (auto* tool = sdk::LanguagesTool::Ins()) tool->ChangeLanguages(code);
    Data::SetLanguagesToolKey(code);
    RelabelHud();
    SetLanguage();
}

void GameStartScreen::SetBtnClickEvent() {
    if (isAnination) return;
    isSet = !isSet;
    SetAnination(isSet);
}

void GameStartScreen::SetAnination(bool flag) {
    const auto steps = FoldSteps();
    // This must return before the lock is raised: without a button no tween would lower it again.
    if (steps.empty()) return;
    isAnination = true;
    auto self = engine::Ref<GameStartScreen>(this);
    auto done = [self] {
        if (auto* v = self.Get()) v->isAnination = false;
    };
    // Scales one button now or after a delay. The step flagged as last must lower the lock even
    // when its button is gone, otherwise the switches would stay dead.
    auto scaleLater = [done](engine::Ref<engine::GameObject> button, float after, float to, bool last) {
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
        // The lock ends with the last step in list order, not with the longest delay. FoldSteps
        // must therefore give its last entry the latest unfoldAfter and its first entry the latest
        // foldAfter, or taps are accepted while buttons still move.
        for (std::size_t i = 0; i < steps.size(); ++i)
            scaleLater(steps[i].button, steps[i].unfoldAfter, 1, i + 1 == steps.size());
    } else {
        // The test comes before the decrement, so with three steps the body sees 2, 1 and 0 and is
        // not entered with a wrapped index.
        for (std::size_t i = steps.size(); i-- > 0;) scaleLater(steps[i].button, steps[i].foldAfter, 0, i == 0);
    }
}

void GameStartScreen::VibrationBtnClickEvent() {
    if (isAnination) return;
    Data::SetVibration(Data::Vibration() == 0 ? 1 : 0);
    SetVibration();
}

void GameStartScreen::SoundBtnClickEvent() {
    if (isAnination) return;
    FlipSoundSwitches();
    SetSound();
}

void GameStartScreen::PrivacyAgreementBtnClickEvent() {
    if (!isAnination) Show(PrivacyPolicyView, true);
}

void GameStartScreen::PPVCloseBtnOnClick() { Show(PrivacyPolicyView, false); }

void GameStartScreen::LanguageBtnClickEvent() {
    Show(Languages, !isOpen);
    isOpen = !isOpen;
}

void GameStartScreen::SetLanguage() {
    if (auto* t = PlayBtnTxt.Get()) t->SetText(Tr("Play"));
    // HomeTxt is not filled by SetUpStartScreen, so it can still be empty here.
    if (auto* t = HomeTxt.Get()) t->SetText(Tr("Home"));
}

void GameStartScreen::SetMeney() {
    if (auto* t = CoinTxt.Get()) t->SetText(Data::Coin());
}

// The child named False is the off mark, so it shows when the stored value is 0.
void GameStartScreen::SetSound() { Show(Sound, Data::Sound() == 0); }

void GameStartScreen::SetVibration() { Show(Vibration, Data::Vibration() == 0); }

} // namespace games
