/*
 * Runs a gain and an oversized spend through the installed device, then fetches both balances
 * again and checks what ScoreInfoSys keeps and tells its listener. Answers do not arrive inside
 * the call, so each group of calls is followed by a step of game time before anything is checked.
 * The device and the SDKGaming object are set up before the first score call.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/pages/ScoreInfoSys.h"
#include "sdk/pages/ScoreSysModel.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace sdk;

// The score system against the device stand-in's coin accounts (the login profile's gold 2500 and
// gem 40), answering through the native callback a moment later, as a phone does.
TEST(ScoreSysThroughDevice, ScoresMoveTheProfilesCoinAccountsByTheExactCountSent) {
    engine::testing::Harness game;
    auto* device = testsupport::InstallDevice("");
    engine::GameObject::Create(SDKGaming::ObjectName)->AddComponent<SDKGaming>();
    std::vector<std::string> heard;
    ScoreInfoSys::scoreSyncListener = [&](const std::string& code, double coin) {
        heard.push_back(code + "=" + std::to_string(coin));
    };

    std::vector<SceneAdSdkCreditsModel> credits;
    int failures = 0;
    ScoreSysModel::AddUserScore("gold", "10220", "add score", 0.1, [&](const auto& c) { credits.push_back(c); },
                                [&] { ++failures; });
    ScoreSysModel::SubUserScore("gem", "10074", "add score", 41, [&](const auto& c) { credits.push_back(c); },
                                [&] { ++failures; });
    // Both answers are still on their way when the calls return; checking the lists before this
    // step would be too early.
    game.Step(0.6f);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].userCoinDetail.actualCoin, 2500.1);
    EXPECT_EQ(credits[0].userCoin.sysCode, "gold");
    EXPECT_EQ(failures, 1) << "not enough gems";
    // A spend of 41 against 40 is refused whole: the balance is neither emptied nor taken below
    // zero.
    EXPECT_EQ(device->coins["gem"].coin, 40);

    ScoreInfoSys::UpdateUserAllScoreInfo();
    std::vector<SceneAdSdkCoinConfig> types;
    ScoreSysModel::GetCoinConfigList([&](const auto& list) { types = list; }, nullptr);
    game.Step(0.6f);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(ScoreInfoSys::coinConfigArr->size(), 2u);
    ASSERT_NE(ScoreInfoSys::GetUserScoreInfoBySysCode("gold"), nullptr);
    EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gold")->coin, 2500.1);
    EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gem")->coin, 40);
    // Two entries only: the earlier gain did not reach this listener, the two fetched balances
    // did. std::to_string writes six decimals, hence 2500.100000.
    EXPECT_EQ(heard, (std::vector<std::string>{"gold=2500.100000", "gem=40.000000"}));
}

} // namespace
