/*
 * Looks up the pause dialog's parts, wires their taps and carries them out. SetUp has to run
 * before Start, which draws the two switches on parts that SetUp found. The switch handlers change
 * the stored setting first and then redraw from it, so the dialog keeps no on/off state of its
 * own. The click handlers hold a reference to the dialog, and a tap that arrives after it is gone
 * does nothing.
 */
#include "games/shell/GamePauseDialog.h"

#include "framework/Data.h"
#include "framework/MonoEventComponent.h"
#include "framework/ReferenceCollector.h"
#include "framework/UIComponent.h"
#include "games/shell/GameManager.h"
#include "games/shell/GamePlayerComponent.h"
#include "games/shell/ViewParts.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"

namespace games {

using fw::Data;

void GamePauseDialog::SetUp(fw::_UIType type, fw::_UIType startScreen) {
    _UIType = type;
    startScreen_ = startScreen;
    auto* refs = GetComponent<fw::ReferenceCollector>();
    TitleTxt = ComponentOf<engine::Text>(ObjectOf(refs, "TitleTxt"));
    AgainTxt = ComponentOf<engine::Text>(ObjectOf(refs, "AgainTxt"));
    ContinueTxt = ComponentOf<engine::Text>(ObjectOf(refs, "ContinueTxt"));
    CloseBtn = ObjectOf(refs, "CloseBtn");
    AgainBtn = ObjectOf(refs, "AgainBtn");
    ContinueBtn = ObjectOf(refs, "ContinueBtn");
    HomeBtn = ObjectOf(refs, "HomeBtn");
    SoundBtn = ObjectOf(refs, "SoundBtn");
    // The child "False" is the mark for "off": SetSound and SetVibration show it while the setting
    // is off and hide it otherwise.
    Sound = ChildOf(SoundBtn, "False");
    VibrationBtn = ObjectOf(refs, "VibrationBtn");
    Vibration = ChildOf(VibrationBtn, "False");
    auto self = engine::Ref<GamePauseDialog>(this);
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(CloseBtn.Get(), [self] { if (auto* v = self.Get()) v->CloseBtnClickEvent(); });
    events->AddClickTrigger(ContinueBtn.Get(), [self] { if (auto* v = self.Get()) v->CloseBtnClickEvent(); });
    // AgainBtn does not restart the board: its handler leaves the game through ExitGame, and
    // AgainTxt accordingly gets the "Home" text. HomeBtn is the one that returns to the game's
    // start screen.
    events->AddClickTrigger(AgainBtn.Get(), [self] { if (auto* v = self.Get()) v->AgainBtnClickEvent(); });
    events->AddClickTrigger(HomeBtn.Get(), [self] { if (auto* v = self.Get()) v->HomeBtnClickEvent(); });
    events->AddClickTrigger(SoundBtn.Get(), [self] { if (auto* v = self.Get()) v->SoundBtnClickEvent(); });
    events->AddClickTrigger(VibrationBtn.Get(), [self] { if (auto* v = self.Get()) v->VibrationBtnClickEvent(); });
    if (auto* t = TitleTxt.Get()) t->SetText(Tr("PAUSE"));
    if (auto* t = AgainTxt.Get()) t->SetText(Tr("Home"));
    if (auto* t = ContinueTxt.Get()) t->SetText(Tr("CONTINUE"));
}

void GamePauseDialog::Start() {
    SetSound();
    SetVibration();
}

void GamePauseDialog::CloseBtnClickEvent() { Close(_UIType); }

void GamePauseDialog::AgainBtnClickEvent() {
    Close(_UIType);
    if (auto* shell = GameManager::Instance.Get()) shell->ExitGame();
}

void GamePauseDialog::HomeBtnClickEvent() {
    sdk::BubbleModel::Instance()->Remove();
    sdk::FloatModel::Instance()->Remove();
    // The board is saved before the dialog closes, and the start screen is added last. Which
    // screen that is comes from SetUp, for example UIPopStarInit for the pop-star game; without
    // SetUp it would be Root.
    if (auto* player = GamePlayerComponent::Instance.Get()) player->SaveData();
    Close(_UIType);
    if (auto* stack = fw::UIComponent::instance.Get()) stack->Add(startScreen_);
}

void GamePauseDialog::SoundBtnClickEvent() {
    // The flip has to come first, as SetSound reads the state back through EffectsOn.
    FlipSoundSwitches();
    SetSound();
}

void GamePauseDialog::VibrationBtnClickEvent() {
    // A stored 1 becomes 0 and any other value becomes 1, so the setting is 0 or 1 after the first
    // tap whatever it held before.
    Data::SetVibration(Data::Vibration() != 1 ? 1 : 0);
    SetVibration();
}

void GamePauseDialog::SetSound() { Show(Sound, !EffectsOn()); }

// Only 0 counts as off here, so a stored value other than 0 and 1 would be drawn as on.
void GamePauseDialog::SetVibration() { Show(Vibration, Data::Vibration() == 0); }

} // namespace games
