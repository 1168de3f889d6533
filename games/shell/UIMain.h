#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/UI.h"

#include <functional>

namespace games {

// The root view of every game scene: it starts the game the shell chose, waiting for the SDK login
// when it has not succeeded yet. For cash rain it first fetches the game's state and configuration
// behind the SDK loading page, with a retry dialog for each request that failed.
class UIMain : public fw::UI {
public:
    static inline engine::Ref<UIMain> Instance;

    bool cashRainGameData = false;
    bool cashRainGameConfig = false;
    bool sendGameData = false;
    bool sendGameConfig = false;

    void InitGame();
    // Opens the retry dialog (or reuses the open one) with `callback` on its button.
    void ShowTryAgain(std::function<void()> callback);
    void CashRainGetGameData();
    void CashRainGetGameConfig();

protected:
    void Awake() override;
    void Start() override;

private:
    void StartBoardGame(int index);
    engine::Coroutine StartBoardGameNextFrame(int index);
    void CashRainStart();
    void CashRainRequests();
    void HideLoadingWhenReady();
};

} // namespace games
