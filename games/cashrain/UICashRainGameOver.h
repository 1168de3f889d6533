#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/UI.h"

namespace games {

// The result of a play: its score, "again" while plays are left, and close, which leaves the game.
class UICashRainGameOver : public fw::UI {
public:
    static inline engine::Ref<UICashRainGameOver> Instance;

    engine::Ref<engine::GameObject> AgainBtn, CloseBtn;
    engine::Ref<engine::Text> GradeTxt;
    int _gameCount = 0;

    void Init(int gameCount, int grade);
    void AgainBtnClickEvent();
    void CloseBtnClickEvent();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// An empty view of the game's folder; nothing opens it.
class UICashRainLoading : public fw::UI {
public:
    static inline engine::Ref<UICashRainLoading> Instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace games
