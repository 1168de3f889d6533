// What the shared test main promises every test: whatever the test before it left behind is gone.
#include "tests/support/SharedState.h"

#include "engine/bridge/NativeBridge.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Culture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The test dirties many kinds of process-wide state, calls the reset itself, then reads each back.
// Leftovers use values that differ from what a fresh start gives, so a reset that misses one shows
// up as a failed check.
TEST(SharedStateReset, WhatATestLeavesBehindIsGoneForTheNext) {
    const auto firstFolder = engine::DataFolder::Path();
    EXPECT_TRUE(std::filesystem::is_empty(firstFolder)) << "each test has an empty data folder of its own";
    testsupport::TempDir assets;

    int heard = 0;
    // This listener and the hook below capture locals by reference, so one that survived the test
    // would write to a dead stack frame.
    engine::Log::AddListener([&heard](const std::string&, const std::string&, engine::LogType) { ++heard; });
    engine::Log::SetSink([](const std::string&, const std::string&, engine::LogType) {});
    engine::Log::SetMinimumType(engine::LogType::Error);
    engine::Log::RegisterSecret("hunter22");
    engine::GameObject::Create("Leftover");
    int hookRuns = 0;
    engine::Runtime::AddHook(engine::FramePhase::Timers, [&hookRuns] { ++hookRuns; });
    // Moves frame time before the reset, so that the later check on total time can tell a restart
    // from a continuation.
    engine::Runtime::Step(0.1f);
    engine::SceneManager::RegisterScene("LeftoverScene", 97, [] {});
    engine::Clock::SetFixed(1000);
    engine::Screen::Configure(100, 200, 90);
    engine::NativeBridge::RegisterClass("left.Over", engine::NativeClass());
    engine::Resources::SetRoot(assets.Path());
    engine::PlayerPrefs::SetInt("left", 1);
    engine::SortingLayer::GetLayerValueFromName("LeftoverLayer");
    engine::Culture::SetCurrent("id");
    engine::Renderer::Open(engine::RenderBackend::Headless, 64, 64, "left over");

    testsupport::ResetSharedState();
    // The step before the reset may have raised these counters. Zeroing them here makes the checks
    // count what happens after the reset.
    heard = 0;
    hookRuns = 0;
    engine::Log::Info("after the reset");
    EXPECT_EQ(heard, 0) << "listeners are dropped";
    // Text registered as a secret comes back unchanged, which shows that the registration is
    // forgotten.
    EXPECT_EQ(engine::Log::Redact("hunter22"), "hunter22");
    EXPECT_EQ(engine::GameObject::Find("Leftover"), nullptr);
    engine::Runtime::Step(0.1f);
    EXPECT_EQ(hookRuns, 0) << "hooks are dropped";
    // One step of 0.1 follows the reset. A clock that had kept running would read about 0.2. The
    // tolerance covers 0.1f not being exactly 0.1.
    EXPECT_NEAR(engine::Time::TotalTimeAsDouble(), 0.1, 1e-6) << "the clock of frames starts again";
    EXPECT_FALSE(engine::SceneManager::HasScene("LeftoverScene"));
    EXPECT_FALSE(engine::Clock::IsFixed());
    EXPECT_EQ(engine::Screen::Width(), engine::Screen::kDefaultWidth);
    EXPECT_FALSE(engine::NativeBridge::HasClass("left.Over"));
    EXPECT_NE(engine::Resources::Root(), assets.Path());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("left", -1), -1);
    EXPECT_NE(engine::DataFolder::Path(), firstFolder);
    EXPECT_FALSE(std::filesystem::exists(firstFolder)) << "the finished test's folder is removed";
    EXPECT_EQ(engine::SortingLayer::Layers(), std::vector<std::string>{"Default"});
    // Comparing addresses checks that the current culture is the invariant object itself, not one
    // that merely behaves alike.
    EXPECT_EQ(&engine::Culture::Current(), &engine::Culture::Invariant());
    EXPECT_FALSE(engine::Renderer::IsOpen());
}

} // namespace
