#pragma once

namespace games {

// The scenes the shell loads: the exit scene (build index 1, which hands the player back to the
// host app) and one scene a game, named as GameManager::gameName names it, each with its "Global"
// object (the UI camera and the view stack) and its start-up object "Init".
struct GameScenes {
    static constexpr int ExitBuildIndex = 1;
    static void Register();
};

} // namespace games
