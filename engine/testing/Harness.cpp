#include "engine/testing/Harness.h"

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine::testing {

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    Runtime::Reset();
    Input::Reset();
    Screen::Reset();
    Application::Reset();
    SystemInfo::Reset();
    Screen::Configure(options_.screenWidth, options_.screenHeight, options_.dpi);
    Clock::SetFixed(options_.utcMilliseconds);
    Clock::SetUtcOffsetMinutes(options_.utcOffsetMinutes);
    std::string pattern = (std::filesystem::temp_directory_path() / "minigames-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Harness: cannot make a temporary data folder");
    dataFolder_ = pattern;
    engine::DataFolder::Set(dataFolder_);
    if (options_.render) Renderer::Open(RenderBackend::Headless, options_.screenWidth, options_.screenHeight, "test");
    if (!options_.scene.empty()) LoadScene(options_.scene);
}

Harness::~Harness() {
    Runtime::Reset();
    if (options_.render) Renderer::Close();
    Input::Reset();
    Screen::Reset();
    PlayerPrefs::Close();
    engine::DataFolder::Set({});
    Clock::UseSystemClock();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

void Harness::Step(float seconds) {
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / options_.dt - 1e-4)));
    Frames(frames);
}

void Harness::Frames(int count) {
    for (int i = 0; i < count; ++i) Runtime::Step(options_.dt);
}

bool Harness::Screenshot(const std::filesystem::path& file) const {
    return Renderer::IsOpen() && Renderer::SaveScreenshot(file);
}

Color32 Harness::PixelAt(Vector2 screenPoint) const {
    return Renderer::PixelAt(static_cast<int>(std::floor(screenPoint.x)), static_cast<int>(std::floor(screenPoint.y)));
}

void Harness::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    Runtime::Step(options_.dt);
}

} // namespace engine::testing
