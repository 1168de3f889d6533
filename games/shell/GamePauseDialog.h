#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/UI.h"
#include "framework/UIType.h"

namespace games {

// The pause dialog both board games share: continue or close, home (saves the board, removes the
// bubble and float boxes and opens the game's start screen), leave the game, and the sound and
// vibration switches. Each game's dialog sets its own view type and start screen in SetUp.
class GamePauseDialog : public fw::UI {
public:
    engine::Ref<engine::Text> TitleTxt, AgainTxt, ContinueTxt;
    engine::Ref<engine::GameObject> CloseBtn, AgainBtn, ContinueBtn, HomeBtn, SoundBtn, Sound, VibrationBtn, Vibration;

    void CloseBtnClickEvent();
    void AgainBtnClickEvent();
    void HomeBtnClickEvent();
    void SoundBtnClickEvent();
    void VibrationBtnClickEvent();
    void SetSound();
    void SetVibration();

protected:
    // From the derived dialog's Awake: finds the template's parts and wires the buttons.
    void SetUp(fw::_UIType type, fw::_UIType startScreen);
    void Start() override;

private:
    fw::_UIType startScreen_ = fw::_UIType::Root;
};

} // namespace games
