#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::testing {

struct HarnessOptions {
    std::string scene;                           // loaded (and set up) before the constructor returns
    float dt = 1.0f / 45;                        // the frame length Step uses
    std::int64_t utcMilliseconds = 1767268800000;  // the device clock: 2026-01-01 12:00 UTC
    int utcOffsetMinutes = 0;
    bool render = false;                         // open a headless renderer: frames are drawn
    int screenWidth = 720;                       // the simulated screen
    int screenHeight = 1280;
    float dpi = 320;
};

// A headless runtime for tests: a fresh engine state, a fixed device clock that moves with the
// frames, a fresh temporary persistent data folder, the default simulated device (or the screen
// asked for), frames stepped with a fixed dt, and on request a headless renderer whose last frame
// can be saved and read pixel by pixel.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs frames of dt until `seconds` have passed (at least one frame).
    void Step(float seconds);
    void Frames(int count);
    // Loads a registered scene and runs the frame in which the load happens.
    void LoadScene(const std::string& name);

    // The last rendered frame (needs `render`): as a PNG file, and one pixel at a screen point
    // (pixels, origin bottom-left). Without a renderer: false, and clear.
    bool Screenshot(const std::filesystem::path& file) const;
    Color32 PixelAt(Vector2 screenPoint) const;

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    float Dt() const { return options_.dt; }

private:
    HarnessOptions options_;
    std::filesystem::path dataFolder_;
};

} // namespace engine::testing
