#pragma once
#include "app/Script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace app {

// Plays a script through the simulated device's touches, frame by frame, and writes the screenshots
// it asks for, together with those asked for at fixed frames (--shot-at). It works on frame hooks,
// so headless and windowed runs play it alike. A step's last action and the shots after it fall in
// the same frame: "tap 360 640" then "shot a.png" shows the frame in which the finger came up.
// Scripted fingers use id 9, so that a player's own finger 0 in a window does not fight them.
class ScriptPlayer {
public:
    struct FrameShot {
        std::int64_t frame = 0;  // written after this many frames (1: after the first)
        std::string file;
    };

    ScriptPlayer(Script script, std::vector<FrameShot> frameShots);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Adds the hooks to the frame loop (again after a runtime reset).
    void Install();
    // Every script step has been played and every frame shot written.
    bool Finished() const;
    // A screenshot could not be written.
    bool Failed() const;
    std::int64_t FramesPlayed() const;

    static constexpr int kFingerId = 9;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace app
