#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace games {

// The app shell, on the launcher's object "GameManager", which outlives every scene. It logs the
// player in behind the SDK loading page (a retry panel on failure), loads the game the host app
// chooses at once without waiting for the login, covers the switch with a splash until the game's
// scene has loaded or the login has succeeded, and returns the player to the host app when a game
// is left. The framework finds the object by its name: keep it.
class GameManager : public fw::IComponent {
public:
    static constexpr const char* ObjectName = "GameManager";
    static inline engine::Ref<GameManager> Instance;
    // The game index is the position here; the text is the game's scene and resource folder.
    static inline const std::array<std::string, 3> gameName{"CashRain", "CrazyBomb", "PopStar"};
    static inline std::int32_t GameIndex = -1;

    engine::Ref<engine::GameObject> ImageCanvas;  // the splash; its first child holds one picture a game
    engine::Ref<engine::GameObject> tips;         // the retry panel; its child "Text (1)" says why
    engine::Ref<engine::GameObject> ok;           // the retry panel's button
    bool isEnter = false;
    bool isStar = false;
    std::function<void()> InitCallBack;
    std::function<void()> exitGameCallBack;

    static std::string GetGameName();
    // `_GameIndex`: the decimal index, or "-1" to ask the host app.
    void ShowGame(const std::string& _GameIndex);
    void SDKInit();
    void InitOver();
    void ExitGame();

    // The shell's object with its splash and retry panel, laid out on the 720 x 1280 reference
    // screen; the launcher scene makes it once (a second launcher load keeps the first shell).
    static engine::GameObject* Build();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnSceneLoaded(int buildIndex, const std::string& name);
    bool duplicate_ = false;
};

} // namespace games
