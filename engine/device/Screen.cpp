/*
 * Holds the simulated screen's settings in one shared state that getters read and setters
 * overwrite. Configure replaces several of them together, so a custom safe area or orientation
 * must be set after it.
 */
#include "engine/device/Screen.h"

#include "engine/core/Log.h"

#include <string>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    Rect safeArea{0, 0, static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
Rect Screen::SafeArea() { return State().safeArea; }
ScreenOrientation Screen::Orientation() { return State().orientation; }
// Stores the value alone; width, height and safe area are not turned with it.
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }
int Screen::SleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

void Screen::Configure(int width, int height, float dpi) {
    auto& s = State();
    // Tested before anything is written, so a refused call leaves density, safe area and
    // orientation as they were too.
    if (width < 1 || height < 1) {
        Log::Error("Screen: refused a screen of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
        return;
    }
    s.width = width;
    s.height = height;
    // A density of zero or less keeps the current one.
    if (dpi > 0) s.dpi = dpi;
    s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    // 1280 x 720 becomes LandscapeLeft; a square screen counts as Portrait.
    s.orientation = width > height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetSafeArea(const Rect& area) { State().safeArea = area; }

void Screen::Reset() { State() = ScreenState{}; }

} // namespace engine
