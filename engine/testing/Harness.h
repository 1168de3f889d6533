#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::testing {

struct HarnessOptions {
    std::string scene{};                         // loaded (and set up) before the constructor returns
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

    // A player's finger, fed through engine::Input's touches exactly as the device feeds them, so
    // the event system sees what a player does. Points are screen pixels, origin bottom-left.
    // Finger 0 drags the mouse along, as the engine family's players do on a phone.
    // Tap: down, one frame, up, one frame.
    void Tap(Vector2 screenPoint, int fingerId = 0);
    // A tap at the centre of the named active object on screen; false, and nothing tapped, when
    // there is none. A name with "/" is a path from a root object.
    bool TapObject(const std::string& name);
    // Down at `from` (one frame), moved towards `to` one step a frame over `seconds`, up at `to`
    // (one frame).
    void Drag(Vector2 from, Vector2 to, float seconds, int fingerId = 0);
    // The parts of a tap or drag, each followed by one frame.
    void Press(Vector2 screenPoint, int fingerId = 0);
    void MoveTo(Vector2 screenPoint, int fingerId = 0);
    void Release(Vector2 screenPoint, int fingerId = 0);
    // The screen point of the centre of the named active object: of its rectangle, seen by its
    // canvas's camera, or of its position seen by the main camera for a world object.
    std::optional<Vector2> ScreenPointOf(const std::string& name) const;
    // The text of the Text on the named active object; empty when there is none.
    std::string FindText(const std::string& name) const;

    const std::filesystem::path& DataFolder() const { return dataFolder_; }
    float Dt() const { return options_.dt; }

private:
    HarnessOptions options_;
    std::filesystem::path dataFolder_;
};

} // namespace engine::testing
