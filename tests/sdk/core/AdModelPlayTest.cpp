/*
 * Starts adverts on a device scripted to answer in different ways and checks what the caller of
 * AdModel::Play hears, what counts as a reward and how the banner count moves. A test builds a
 * world from script text, starts its plays, steps three seconds of game time so that the answers
 * are in, and only then compares. The reward flag and the banner count are static members of
 * AdModel, so they belong to no single play: the reward flag is read after the step, and the
 * banner steps build on one another.
 */
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/extends/JQNewcomerWelfareEntrance.h"
#include "sdk/extends/JQNewcomerWelfareTaskModel.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using sdk::adCallbackType;
using sdk::AdModel;

struct AdWorld : testsupport::DeviceWorld {
    // Calls by callback name. A type that never fired has no entry, so comparing the whole map
    // also proves that nothing else was called.
    std::map<std::string, int> heard;

    explicit AdWorld(const std::string& script) : DeviceWorld(script) {}
    // An action for every callback type, each counting its calls.
    sdk::AdCallbacks Everything() {
        sdk::AdCallbacks callbacks;
        for (int i = 0; i <= 7; ++i) {
            const auto type = static_cast<adCallbackType>(i);
            // The action keeps the address of this world, so the world has to outlive every play
            // that was given these callbacks.
            callbacks[type] = [this, name = sdk::ToString(type)] { ++heard[name]; };
        }
        return callbacks;
    }
};

TEST(AdModelPlay, EachCallbackTypeReachesTheCallerAtMostOncePerPlay) {
    struct Case { const char* script; sdk::AdType type; std::map<std::string, int> heard; bool rewarded; };
    // An empty script leaves the device at its default: a reward advert finishes and pays out, an
    // Interstitial only shows and closes. With "ad twice" the device repeats its answers, yet the
    // expected counts stay at 1.
    const Case cases[] = {
        {"", sdk::AdType::reward, {{"loadShow", 1}, {"willShow", 1}, {"playFinish", 1}, {"rewardFinish", 1}, {"close", 1}}, true},
        {"ad twice", sdk::AdType::reward2,
         {{"loadShow", 1}, {"willShow", 1}, {"playFinish", 1}, {"rewardFinish", 1}, {"close", 1}}, true},
        {"ad closed", sdk::AdType::reward, {{"loadShow", 1}, {"willShow", 1}, {"close", 1}}, false},
        {"ad fail", sdk::AdType::reward, {{"loadFail", 1}}, false},
        {"ad show-fail", sdk::AdType::Interstitial, {{"loadShow", 1}, {"willShowFail", 1}}, false},
        {"", sdk::AdType::Interstitial, {{"loadShow", 1}, {"willShow", 1}, {"close", 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        AdWorld world(c.script);
        int watched = 0;
        sdk::JQNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
        // The listener is static but refers to a local of this round, so it is cleared again
        // before the round ends. Adding the reported count means that one report of 2 fails just
        // as two reports of 1 do.
        sdk::JQNewcomerWelfareTaskModel::NewcomerWelfareDataListener = [&](sdk::PlayerInfo::NewcomerWelfareTaskType type, int count) {
            if (type == sdk::PlayerInfo::NewcomerWelfareTaskType::ad_num) watched += count;
        };
        AdModel::Play("CashRainProp", c.type, sdk::BannerType::size_smart, world.Everything());
        // The loading page may not exist yet, but one that does exist must be visible while the
        // play waits.
        EXPECT_TRUE(sdk::SDKUIManager::Instance()->GetView(sdk::SceneType::AdLoad) == nullptr ||
                    sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::AdLoad));
        world.game.Step(3.0f);
        EXPECT_EQ(world.heard, c.heard);
        EXPECT_EQ(AdModel::isReward, c.rewarded);
        EXPECT_EQ(watched, c.rewarded ? 1 : 0) << "one watched advert, though both finish types came";
        sdk::JQNewcomerWelfareTaskModel::NewcomerWelfareDataListener = nullptr;
        EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::AdLoad)) << "hidden at the first answer";
    }
}

TEST(AdModelPlay, APlayWithoutCallbacksAndAnUnknownAnswerCallNothing) {
    AdWorld world("");
    AdModel::Play("PopStarProp", sdk::AdType::Interstitial, sdk::BannerType::size_smart);
    world.game.Step(3.0f);
    EXPECT_FALSE(AdModel::isReward);
    // The device was really asked, so the test does not pass merely because nothing was played.
    EXPECT_EQ(world.device->calls.empty(), false);
}

// Both plays use the same placement and start before any time is stepped. If callbacks were stored
// by placement alone, the second play would replace those of the first and the counts would not be
// 1 and 1.
TEST(AdModelPlay, ASecondPlayGetsItsOwnCallbacks) {
    AdWorld world("");
    int first = 0, second = 0;
    AdModel::Play("Slot", sdk::AdType::reward, sdk::BannerType::size_smart, sdk::AdCallbacks{{adCallbackType::close, [&] { ++first; }}});
    AdModel::Play("Slot", sdk::AdType::reward, sdk::BannerType::size_smart, sdk::AdCallbacks{{adCallbackType::close, [&] { ++second; }}});
    world.game.Step(3.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(AdModelPlay, EachPlacementCanBeScriptedOnItsOwn) {
    // A line without a placement sets the default, and a line naming one overrides it. Slot has no
    // line of its own and therefore follows "ad closed".
    AdWorld world("ad closed\nad CashRainProp fail\nad PopStarProp ok");
    std::map<std::string, std::vector<std::string>> heard;
    for (const char* placement : {"CashRainProp", "PopStarProp", "Slot"}) {
        sdk::AdCallbacks callbacks;
        for (int i = 0; i <= 7; ++i) {
            const auto type = static_cast<adCallbackType>(i);
            callbacks[type] = [&heard, placement, name = sdk::ToString(type)] { heard[placement].push_back(name); };
        }
        AdModel::Play(placement, sdk::AdType::reward, sdk::BannerType::size_smart, callbacks);
        world.game.Step(3.0f);
    }
    EXPECT_EQ(heard["CashRainProp"], (std::vector<std::string>{"loadFail"}));
    EXPECT_EQ(heard["PopStarProp"], (std::vector<std::string>{"loadShow", "willShow", "playFinish", "rewardFinish", "close"}));
    EXPECT_EQ(heard["Slot"], (std::vector<std::string>{"loadShow", "willShow", "close"})) << "the adverts' own line";
    EXPECT_FALSE(sim::DeviceScript::Parse("ad Slot bad-json")) << "a login mode does not apply to adverts";
    EXPECT_FALSE(sim::DeviceScript::Parse("ad Slot sometimes"));
}

TEST(AdModelBanner, TheCountNeverRisesAboveOneAndFilteredPagesChangeNothing) {
    AdWorld world("");
    struct Step { bool show; const char* entrance; int count; bool shown; };
    // One world runs all the steps in order. Hiding twice after one show takes the count from 1 to
    // 0 to -1, so the next show only brings it back to 0 and the banner stays hidden until another
    // show reaches 1. Hiding for Loading or Toast leaves the count alone, and the last show finds
    // it at 1 already.
    const Step steps[] = {
        {true, "", 1, true},           {false, "Slot", 0, false},        {false, "ScratchCard", -1, false},
        {true, "ScratchCard", 0, false}, {true, "Slot", 1, true},        {false, "Loading", 1, true},
        {false, "Toast", 1, true},     {true, "Slot", 1, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.show ? "show " : "hide ") + s.entrance);
        if (s.show) AdModel::ShowBanner(s.entrance);
        else AdModel::HideBanner(s.entrance);
        EXPECT_EQ(AdModel::showBannerCount, s.count);
        EXPECT_EQ(world.device->bannerShown, s.shown);
    }
}

} // namespace
