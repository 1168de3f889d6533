/*
 * Checks the simulated host app that the SDK helper talks to, and the installer that puts the
 * simulated services in place from program options. Values flow both ways: script settings come
 * out of the helper's getters, and the helper's setters and page calls show up in the host's
 * fields. The second test follows a script file through installation, up to the quit request and a
 * parse error.
 */
#include "engine/core/Runtime.h"
#include "engine/testing/Harness.h"
#include "sdk/core/DaziHelper.h"
#include "sim/DeviceScript.h"
#include "sim/Standins.h"
#include "sim/host/HostAppService.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(HostAppService, BalancesGameLevelsPagesAndScriptedFailures) {
    // A pinned clock is what allows the time stamp below to be compared exactly.
    engine::testing::Harness game({.scene = "", .utcMilliseconds = 1709287200000});
    auto script = sim::DeviceScript::Parse("host getCustomCoin throw\ndiamond 42\ngame-index 1").value();
    auto* host = sim::HostAppService::Install(script).value().get();
    auto* bridge = sdk::DaziHelper::GetInstance();

    EXPECT_EQ(*bridge->GetDiamond(), 42.0);
    EXPECT_EQ(*bridge->GetBonus(), 3.5) << "the host profile's";
    EXPECT_EQ(*bridge->GetCustomCoinShowRate(), 10000.0);
    EXPECT_EQ(*bridge->GetGameIndex(), 1);
    // 180000 milliseconds are 180 seconds, the skew in force when the script has no server-skew
    // line.
    EXPECT_EQ(*bridge->GetCurrentTimeStamp(), 1709287200000 + 180000) << "the server's clock is a few minutes off";
    EXPECT_FALSE(bridge->GetCustomCoin()) << "a failure, not 0";

    bridge->SetDiamond(7.25);
    // The scripted failure covers reading only; the setter still stores its value.
    bridge->SetCustomCoin(9);
    EXPECT_EQ(host->diamond, 7.25);
    EXPECT_EQ(host->customCoin, 9.0);
    bridge->SDKGameLevel(1);
    // Passing the same level again is recorded again, not merged.
    bridge->SDKGameLevel(1);
    EXPECT_EQ(host->passedLevels, (std::vector<std::int32_t>{1, 1}));
    bridge->OpenPointsMallView();
    bridge->OpenBonusView();
    EXPECT_EQ(host->pagesOpened, (std::vector<std::string>{"points-mall", "bonus"}));
}

TEST(Standins, TheProgramsOptionsReachTheStandInsAndBackToAppEndsTheProgram) {
    engine::testing::Harness game;
    testsupport::TempDir dir;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Install reads it.
    std::ofstream(dir.Path() / "script.txt") << "game-index 0\n";
    sim::StandinOptions options;
    options.deviceScript = (dir.Path() / "script.txt").string();
    options.gameIndex = 2;
    ASSERT_TRUE(sim::Standins::Install(options));
    EXPECT_EQ(*sdk::DaziHelper::GetInstance()->GetGameIndex(), 2) << "the option wins over the script";
    // Checked beforehand so that the later true can be put down to BackToApp.
    EXPECT_FALSE(engine::Runtime::QuitRequested());
    sdk::DaziHelper::GetInstance()->BackToApp();
    EXPECT_TRUE(engine::Runtime::QuitRequested());
    EXPECT_EQ(sim::HostAppService::Current()->backToAppCount, 1);

    std::ofstream(dir.Path() / "bad.txt") << "login perhaps\n";
    options.deviceScript = (dir.Path() / "bad.txt").string();
    auto failed = sim::Standins::Install(options);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().find("line 1"), std::string::npos);
}

} // namespace
