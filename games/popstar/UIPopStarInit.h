#pragma once
#include "games/shell/GamePauseDialog.h"
#include "games/shell/GameStartScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace games {

// The pop-star start screen over the HUD: title music and mascot, coin balance, Play, a settings
// fold-out with the sound and vibration switches, the language list and the button that leaves the
// game. While the tutorial runs it seeds the prop stocks so that the step it resumes can be done.
class UIPopStarInit : public GameStartScreen {
public:
    static inline engine::Ref<UIPopStarInit> Instance;

    engine::Ref<engine::GameObject> homeBtn;

    void PlayBtnClickEvent() override;
    void SetSDKBtn() {}
    void Init() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::vector<FoldStep> FoldSteps() const override;
    void RelabelHud() override;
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
