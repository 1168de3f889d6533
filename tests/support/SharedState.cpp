/*
 * Returns the process's shared state to a fresh start around every test. A GoogleTest listener
 * runs the same reset before and after each one; only the one before creates a new data folder.
 * Layers add their own resets through static objects, and these run between tearing down the scene
 * and resetting the engine's services.
 */
#include "tests/support/SharedState.h"

#include "engine/bridge/NativeBridge.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Haptics.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/net/ServerHosts.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

// A static inside the function exists from its first use, so LayerReset objects in other files can
// register before main in whatever order they are constructed.
std::vector<std::pair<int, std::function<void()>>>& LayerResets() {
    static std::vector<std::pair<int, std::function<void()>>> resets;
    return resets;
}

std::filesystem::path& TestDataFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Preferences are closed before their folder is deleted. With no folder made yet it stops early,
// and a failed removal is ignored so that clean-up can't fail a test.
void DropTestDataFolder() {
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
    auto& folder = TestDataFolder();
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    folder.clear();
}

// Tests never write into the user's own data folder: each gets an empty one of its own.
void UseFreshTestDataFolder() {
    DropTestDataFolder();
    std::string pattern = (std::filesystem::temp_directory_path() / "minigames-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder for a test");
    TestDataFolder() = pattern;
    engine::DataFolder::Set(TestDataFolder());
}

void Reset(bool freshDataFolder) {
    // Listeners first: what is destroyed below may log, and a listener may capture a finished test.
    engine::Log::ResetForTests();
    engine::WebRequest::ResetForTests();
    engine::Runtime::Reset();
    if (engine::Renderer::IsOpen()) engine::Renderer::Close();
    // Sorting a copy leaves the registry in registration order.
    auto resets = LayerResets();
    // Highest rank first, and equal ranks keep their registration order: ranks 1, 3, 3 run as 3,
    // 3, 1.
    std::stable_sort(resets.begin(), resets.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [rank, reset] : resets) reset();
    // A layer's reset may have destroyed or logged something again.
    engine::Runtime::Reset();
    engine::Log::ResetForTests();

    engine::SceneManager::ResetForTests();
    engine::NativeBridge::Reset();
    engine::Resources::ResetForTests();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Application::Reset();
    engine::SystemInfo::Reset();
    engine::Haptics::Clear();
    engine::Haptics::SetSink({});
    engine::Clock::UseSystemClock();
    engine::ServerHosts::Clear();
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    engine::SortingLayer::SetLayers({"Default"});
    engine::Runtime::SetTargetFrameRate(45);
    // The folder is changed last, after everything above that might still use it.
    if (freshDataFolder) UseFreshTestDataFolder();
    else DropTestDataFolder();
}

class SharedStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { Reset(true); }
    void OnTestEnd(const ::testing::TestInfo&) override { Reset(false); }
};

} // namespace

// Called within a test, this also replaces its data folder with a new empty one.
void ResetSharedState() { Reset(true); }

// Only records the reset; it runs at each later Reset, not here.
LayerReset::LayerReset(int rank, std::function<void()> reset) { LayerResets().emplace_back(rank, std::move(reset)); }

// GoogleTest takes ownership of the appended listener. A second call would add another and run
// each reset twice.
void InstallSharedStateReset() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SharedStateReset);
}

} // namespace testsupport
