/*
 * Drives the SDK's platform bridge against a simulated phone whose behaviour comes from a device
 * script. A world installs the device and then creates the SDK host object; calls go in through
 * the bridge, and their answers arrive in callbacks once the game clock has been stepped. The
 * tests compare the texts heard with the coins, reports and calls the device has recorded. Answers
 * are late by design, so checking a callback's result without stepping first finds nothing.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/SDKGaming.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using sdk::PlatformUtil;

// The harness is the first member, so it exists before the constructor body creates objects in it
// and is destroyed after the other members.
struct DeviceWorld {
    engine::testing::Harness game;
    // Borrowed, not owned: the result of Install is a temporary, and the service lives on
    // elsewhere.
    sim::SdkDeviceService* device = nullptr;
    explicit DeviceWorld(const std::string& script = "") {
        // The device has to be installed before the host object is added, because that object's
        // set-up already calls it; the last test finds such a call at the front of the record.
        device = sim::SdkDeviceService::Install(sim::DeviceScript::Parse(script).value()).value().get();
        engine::GameObject::Create(sdk::SDKGaming::ObjectName)->AddComponent<sdk::SDKGaming>();
    }
    std::vector<std::string> PlayAd(const char* adType) {
        std::vector<std::string> heard;
        // The callback writes to a local of this method. Do not step the world again after the
        // return while an advert is still pending, as in the "ad-load 16" case.
        PlatformUtil::GetInstance()->PlayAd("Slot", adType, "size_smart", [&heard](const std::string& t) { heard.push_back(t); });
        game.Step(3.0f);
        return heard;
    }
};

TEST(SdkDeviceService, AdvertsAnswerTheirCallbackTypesInAPhonesOrder) {
    struct Case { const char* script; const char* adType; std::vector<std::string> heard; };
    // Types "0" and "1" differ in the reward: with an empty script the first reports playFinish
    // and rewardFinish before close, the second goes from willShow straight to close. "twice"
    // repeats each step in place and does not replay the whole sequence.
    const Case cases[] = {
        {"", "0", {"loadShow", "willShow", "playFinish", "rewardFinish", "close"}},
        {"", "1", {"loadShow", "willShow", "close"}},
        {"ad closed", "2", {"loadShow", "willShow", "close"}},  // closed before the reward
        {"ad fail", "0", {"loadFail"}},
        {"ad show-fail", "0", {"loadShow", "willShowFail"}},
        {"ad never", "0", {}},
        {"ad throw", "0", {"loadFail"}},  // the bridge's failure answer
        {"ad twice", "1", {"loadShow", "loadShow", "willShow", "willShow", "close", "close"}},
        {"ad click", "0", {"loadShow", "willShow", "click", "playFinish", "rewardFinish", "close"}},
        {"ad click", "1", {"loadShow", "willShow", "click", "close"}},
        {"ad reward-after-close", "0", {"loadShow", "willShow", "playFinish", "close", "rewardFinish"}},
        {"ad-load 16", "0", {}},  // still loading after the three seconds stepped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " / " + c.adType);
        // A new world for each row keeps a script or a pending advert from reaching the next one.
        DeviceWorld world(c.script);
        EXPECT_EQ(world.PlayAd(c.adType), c.heard);
    }
}

TEST(SdkDeviceService, KeepsCoinsAndRecordsReports) {
    DeviceWorld world;
    auto* bridge = PlatformUtil::GetInstance();
    std::vector<std::string> answers;
    // The five calls share one list, so the indexes below also require the answers to arrive in
    // call order.
    auto keep = [&answers](const std::string& p) { answers.push_back(p); };
    bridge->AddUserScore("gold", "gold", "add score", "500", keep);
    // The credit before it makes 2500 + 500 = 3000, so 3001 is one too many. The whole withdrawal
    // is refused, and the query after it still reports 3000.
    bridge->SubUserScore("gold", "gold", "spend", "3001", keep);  // more than there is
    bridge->GetUserCoinInfo("gold", keep);
    bridge->GetUserCoinInfo("silver", keep);
    bridge->ReportEvent("level_pass", {{"level", "3"}}, keep);
    world.game.Step(0.1f);
    EXPECT_TRUE(answers.empty()) << "a phone's service answers a few hundred milliseconds later";
    // 0.1 + 0.4 gives half a second in all, enough for the default delay.
    world.game.Step(0.4f);
    ASSERT_EQ(answers.size(), 5u);
    // Skips the two characters "1|" that mark success; the rest is JSON.
    auto credits = nlohmann::json::parse(answers[0].substr(2));
    EXPECT_EQ(answers[0].substr(0, 2), "1|");
    EXPECT_EQ(credits["userCoinDetail"]["beforeCoin"], 2500.0);
    EXPECT_EQ(credits["userCoinDetail"]["actualCoin"], 3000.0);
    EXPECT_EQ(answers[1], "0");
    EXPECT_EQ(nlohmann::json::parse(answers[2].substr(2))["coin"], 3000.0);
    EXPECT_EQ(answers[3], "0") << "no such coin system";
    EXPECT_EQ(answers[4], "1");
    ASSERT_EQ(world.device->reports.size(), 1u);
    EXPECT_EQ(world.device->reports[0].name, "level_pass");
    EXPECT_EQ(world.device->reports[0].values["level"], "3");
}

TEST(SdkDeviceService, ScriptedCoinCallsFailOrAnswerTwiceWithoutMovingTheScoreTwice) {
    // The second line overrides the first for one method: the credit answers twice while the list
    // request fails.
    DeviceWorld world("coin twice\ngetCoinConfigList fail");
    std::vector<std::string> answers;
    PlatformUtil::GetInstance()->AddUserScore("gem", "gem", "", "10", [&](const std::string& p) { answers.push_back(p); });
    PlatformUtil::GetInstance()->GetCoinConfigList([&](const std::string& p) { answers.push_back(p); });
    world.game.Step(0.5f);
    ASSERT_EQ(answers.size(), 2u) << "the second answer of the single-answer call is dropped";
    EXPECT_EQ(answers[0].substr(0, 2), "1|");
    EXPECT_EQ(answers[1], "0");
    // One credit of 10 leads to 50; applying it again with the repeated answer would give 60.
    EXPECT_EQ(world.device->coins["gem"].coin, 50.0);
}

TEST(SdkDeviceService, AnOfferWallPlacementScriptedNotLoadedNeverBecomesReady) {
    DeviceWorld world("okspin wall not-loaded");
    auto* bridge = PlatformUtil::GetInstance();
    bridge->InitOKSpin("key", {"home", "wall"});
    // Three seconds is twice the wait after which the next test finds "home" ready, so "wall" is
    // not merely slow.
    world.game.Step(3.0f);
    EXPECT_TRUE(bridge->IsOKSpinReady("home"));
    EXPECT_FALSE(bridge->IsOKSpinReady("wall"));
    // Without a placement name the instruction is stored under "*".
    EXPECT_TRUE(sim::DeviceScript::Parse("okspin not-loaded").value().okSpinNotLoaded.contains("*"));
    EXPECT_FALSE(sim::DeviceScript::Parse("okspin wall sometimes"));
}

TEST(SdkDeviceService, PlainCallsAndOfferWallReadiness) {
    DeviceWorld world("getAdId throw");
    auto* bridge = PlatformUtil::GetInstance();
    // A throwing device call reaches the bridge's caller as an empty value, not as an exception.
    EXPECT_EQ(bridge->GetAdId(), std::nullopt);
    EXPECT_EQ(bridge->GetVersionCode(), 1);
    EXPECT_FALSE(bridge->IsOKSpinReady("home"));
    bridge->InitOKSpin("key", {"home"});
    EXPECT_FALSE(bridge->IsOKSpinReady("home")) << "not before the network says it loaded";
    world.game.Step(1.5f);
    EXPECT_TRUE(bridge->IsOKSpinReady("home"));
    bridge->ShowBanner();
    EXPECT_TRUE(world.device->bannerShown);
    std::string language;
    bridge->GetLanguagesAndCountry([&](const std::string& p) { language = p; });
    // The language answer is delayed like the others, so the text stays empty until this step.
    world.game.Step(1.5f);
    EXPECT_EQ(language, "en-PH");
    EXPECT_EQ(world.device->calls.front(), "initApplovinMax") << "asked for by the host object's set-up";
}

} // namespace
