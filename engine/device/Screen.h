#pragma once
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

// The values of Screen::SetSleepTimeout that are not seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The simulated device's screen: size in pixels, density, safe area, orientation and sleep time-out.
// The program's options and the test harness configure it; the renderer opens at its size. Screen
// pixels have their origin bottom-left, y up, and so has the safe area.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // The part of the screen not covered by a notch or rounded corners; the whole screen by default.
    static Rect SafeArea();
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    // The simulated device. A size below 1 pixel is refused (the old size stays) with a log line;
    // a new size resets the safe area to the whole screen.
    static void Configure(int width, int height, float dpi);
    static void SetSafeArea(const Rect& area);
    // Back to the default phone: 720 x 1280 pixels at 320 dpi, portrait, system sleep setting.
    static void Reset();

    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;
    static constexpr float kDefaultDpi = 320;
};

} // namespace engine
