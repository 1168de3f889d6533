/*
 * Checks the default bridge, which plays the device's part without any native service. An advert
 * answers its callback with loadShow, playFinish and close, and a rewarded one may first wait
 * until 18 seconds after the last, measured here by stepping game time. The other operations give
 * fixed answers or act on engine services such as the opened links.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/testing/Harness.h"
#include "sdk/bridge/PlatformUtilDefault.h"
#include "sdk/core/SDKGaming.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PlatformUtilDefault, RewardedAdvertsAreEighteenSecondsApartAndInterstitialsNeverWait) {
    engine::testing::Harness game({.scene = "", .dt = 0.1f});
    engine::GameObject::Create(sdk::SDKGaming::ObjectName)->AddComponent<sdk::SDKGaming>();
    sdk::PlatformUtilDefault bridge;
    std::vector<std::pair<float, std::string>> heard;
    // Makes a callback that stores the game time and the advert's label with each answer, so one
    // list shows both the order and the delay.
    auto note = [&](const char* ad) {
        return [&heard, ad](const std::string& type) { heard.emplace_back(engine::Time::TotalTime(), std::string(ad) + ":" + type); };
    };

    bridge.PlayAd("Slot", "0", "size_smart", note("first"));
    ASSERT_EQ(heard.size(), 3u) << "the first rewarded advert answers at once";
    EXPECT_EQ(heard[0].second, "first:loadShow");
    EXPECT_EQ(heard[1].second, "first:playFinish");
    EXPECT_EQ(heard[2].second, "first:close");
    const auto finished = bridge.lastShowAdTime;

    game.Step(5.0f);
    bridge.PlayAd("Slot", "2", "size_smart", note("second"));
    // Asked for after the waiting rewarded advert, yet answered before it: the six entries are
    // three from "first" and three from "inter".
    bridge.PlayAd("Slot", "1", "size_smart", note("inter"));
    EXPECT_EQ(heard.size(), 6u) << "the interstitial answers at once";
    EXPECT_EQ(heard[3].second, "inter:loadShow");
    // The rewarded wait counts from this time, so an interstitial must leave it unchanged.
    EXPECT_EQ(bridge.lastShowAdTime.ToUnixMilliseconds(), finished.ToUnixMilliseconds());

    // 5.0 + 12.8 gives 17.8 seconds, just short of 18; the next 0.4 brings it to 18.2 and lets the
    // waiting advert through.
    game.Step(12.8f);
    EXPECT_EQ(heard.size(), 6u);
    game.Step(0.4f);
    ASSERT_EQ(heard.size(), 9u);
    EXPECT_EQ(heard[6].second, "second:loadShow");
    EXPECT_NEAR(heard[6].first, 18.0, 0.15) << "13 seconds after it was asked for";
}

TEST(PlatformUtilDefault, FixedAnswersOfTheOtherOperations) {
    engine::testing::Harness game;
    sdk::PlatformUtilDefault bridge;
    EXPECT_EQ(bridge.GetAdId(), std::string("1"));
    EXPECT_EQ(bridge.GetLazadaMacro("t", "e"), std::string("&rta_token=t&rta_event_id=e"));
    EXPECT_EQ(bridge.GetVersionCode(), 1) << "the configuration's cversion";
    std::vector<std::string> answers;
    bridge.ReportEvent("x", {}, [&](const std::string& p) { answers.push_back(p); });
    bridge.OpenGame("pkg", "cls", "https://link", [&](const std::string& p) { answers.push_back(p); });
    // Both callbacks have run by the time the calls return, in call order: "1" from ReportEvent,
    // then "0" from OpenGame, which opens the link all the same.
    EXPECT_EQ(answers, (std::vector<std::string>{"1", "0"}));
    ASSERT_FALSE(engine::Application::OpenedUrls().empty());
    EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://link");
    bridge.CopyToClipBoard("code");
    EXPECT_EQ(bridge.Clipboard(), "code");

    // Coin calls go to the coin service; without a login the transport refuses at once.
    engine::GameObject::Create(sdk::SDKGaming::ObjectName)->AddComponent<sdk::SDKGaming>();
    bridge.GetUserCoinInfo("gold", [&](const std::string& p) { answers.push_back(p); });
    EXPECT_EQ(answers.back(), "0");
}

} // namespace
