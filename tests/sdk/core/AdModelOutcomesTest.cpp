#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/sim/DeviceWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using sdk::adCallbackType;
using sdk::AdModel;

// One play of a case: its placement, when it starts (seconds of real time), whether its caller is a
// page that goes away right after asking, and what the caller must hear, in order.
struct PlaySpec {
    const char* placement;
    float startAt;
    bool callerDies;
    std::vector<std::string> heard;
};

struct Case {
    const char* name;
    const char* script;
    std::vector<PlaySpec> plays;
    float timeScale = 1;
    // A check while the case runs: (seconds since the start, the loading page shown?) -> fine?
    std::function<void(float, bool)> during = nullptr;
};

bool IsOutcome(const std::string& heard) { return heard == "loadFail" || heard == "willShowFail" || heard == "close"; }

const std::vector<std::string> Watched = {"loadShow", "willShow", "playFinish", "rewardFinish", "close"};

// Every play ends in exactly one outcome, no loading page is left up, nothing runs for a caller that
// died, and each caller hears what a phone would give it.
TEST(AdModelOutcomes, EveryPlayEndsInExactlyOneOutcomeAndNoPageIsLeftUp) {
    const std::vector<Case> cases = {
        {"never answered", "ad never", {{"CashRainProp", 0, false, {"loadFail"}}}},
        // The device keeps silent past the give-up, then plays the whole advert: the caller heard the
        // failure, and still hears the reward the player earned.
        {"answered after 16 s", "ad-load 16", {{"CashRainProp", 0, false, {"loadFail", "playFinish", "rewardFinish"}}}},
        {"two at once, one silent", "ad Silent never",
         {{"Slot", 0, false, Watched}, {"Silent", 0.1f, false, {"loadFail"}}},
         1,
         [](float t, bool pageUp) {
             // The answered play does not take the page from the one still loading.
             if (t > 3 && t < 14.9f) {
                 EXPECT_TRUE(pageUp) << "at " << t;
             }
         }},
        {"time scale 0", "ad never", {{"CashRainProp", 0, false, {"loadFail"}}}, 0},
        // A second play while the page is up waits its own 15 s, not what is left of the first's.
        {"a second play while the page is up", "ad never",
         {{"First", 0, false, {"loadFail"}}, {"Second", 10, false, {"loadFail"}}},
         1,
         [](float t, bool pageUp) {
             if (t > 15.5f && t < 24.9f) {
                 EXPECT_TRUE(pageUp) << "the second play still loads at " << t;
             }
         }},
        // The retry loads slowly; the first play's late answers (from 16.3 s) must neither hide the
        // retry's page nor reach its callbacks.
        {"a retry after a give-up with late answers of the first", "ad-load Slow 16\nad-load Retry 3",
         {{"Slow", 0, false, {"loadFail", "playFinish", "rewardFinish"}}, {"Retry", 15.2f, false, Watched}},
         1,
         [](float t, bool pageUp) {
             if (t > 15.3f && t < 18.4f) {
                 EXPECT_TRUE(pageUp) << "the retry still loads at " << t;
             }
         }},
        {"the caller destroyed before the answer", "", {{"Slot", 0, true, {}}}},
        {"the caller destroyed, the device silent", "ad never", {{"Slot", 0, true, {}}}},
        {"reward before close", "ad ok", {{"Slot", 0, false, Watched}}},
        {"clicked", "ad click", {{"Slot", 0, false, {"loadShow", "willShow", "click", "playFinish", "rewardFinish", "close"}}}},
        {"reward after close", "ad reward-after-close",
         {{"Slot", 0, false, {"loadShow", "willShow", "playFinish", "close", "rewardFinish"}}}},
        {"closed without reward", "ad closed", {{"Slot", 0, false, {"loadShow", "willShow", "close"}}}},
        {"show failure after load", "ad show-fail", {{"Slot", 0, false, {"loadShow", "willShowFail"}}}},
        {"load failure", "ad fail", {{"Slot", 0, false, {"loadFail"}}}},
        {"every answer twice", "ad twice", {{"Slot", 0, false, Watched}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness game;
        testsupport::LogCapture log;
        auto* device = testsupport::InstallDevice(c.script);
        ASSERT_NE(device, nullptr);
        testsupport::MakeSdkHost();
        game.Frames(1);
        engine::Time::SetTimeScale(c.timeScale);

        std::vector<std::vector<std::string>> heard(c.plays.size());
        std::vector<bool> started(c.plays.size(), false);
        const double start = engine::Time::RealtimeAsDouble();
        for (int frame = 0; frame < 40 * 60; ++frame) {
            const auto t = static_cast<float>(engine::Time::RealtimeAsDouble() - start);
            for (std::size_t i = 0; i < c.plays.size(); ++i) {
                if (started[i] || t < c.plays[i].startAt) continue;
                started[i] = true;
                sdk::AdCallbacks callbacks;
                for (int type = 0; type <= 7; ++type) {
                    const auto callbackType = static_cast<adCallbackType>(type);
                    callbacks[callbackType] = [&heard, i, name = sdk::ToString(callbackType)] { heard[i].push_back(name); };
                }
                // The caller: a page object of its own, which may go away at once.
                auto* page = engine::GameObject::Create(std::string("Caller") + c.plays[i].placement);
                AdModel::Play(c.plays[i].placement, sdk::AdType::reward, sdk::BannerType::size_smart, callbacks,
                              engine::Ref<engine::Object>(page));
                if (c.plays[i].callerDies) engine::Object::Destroy(page);
            }
            game.Frames(1);
            if (c.during) c.during(t, sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::AdLoad));
        }
        engine::Time::SetTimeScale(1);

        for (std::size_t i = 0; i < c.plays.size(); ++i) {
            SCOPED_TRACE(c.plays[i].placement);
            EXPECT_EQ(heard[i], c.plays[i].heard);
            int outcomes = 0;
            for (const auto& h : heard[i]) outcomes += IsOutcome(h) ? 1 : 0;
            EXPECT_EQ(outcomes, c.plays[i].callerDies ? 0 : 1);
        }
        EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::AdLoad)) << "no page is left up";
        EXPECT_EQ(AdModel::WaitingPlays(), 0u);
        bool anyDead = false;
        for (const auto& p : c.plays) anyDead = anyDead || p.callerDies;
        if (anyDead) {
            EXPECT_GE(log.Count("广告回调的调用者已销毁，忽略"), 1) << "a dropped answer says so";
        }
    }
}

TEST(AdModelOutcomes, TheLoadingPageCountsDownOnRealTimeAndShowsTheLastPlaysSeconds) {
    engine::testing::Harness game;
    sim::SdkDeviceService::Install(sim::DeviceScript::Parse("ad never").value()).value();
    testsupport::MakeSdkHost();
    game.Frames(1);
    engine::Time::SetTimeScale(0);
    AdModel::Play("First", sdk::AdType::reward, sdk::BannerType::size_smart);
    game.Step(10.0f);
    EXPECT_NEAR(AdModel::LoadSecondsLeft(), 5.0, 0.1);
    AdModel::Play("Second", sdk::AdType::reward, sdk::BannerType::size_smart);
    game.Step(1.0f);
    EXPECT_NEAR(AdModel::LoadSecondsLeft(), 14.0, 0.1) << "the page waits for the later play";
    const std::string text = game.FindText("SDKGaming/JQAdLoadView/Box/Text");
    const auto line = text.find('\n');
    ASSERT_NE(line, std::string::npos) << text;
    const int shown = std::stoi(text.substr(line + 1));
    EXPECT_GE(shown, 14) << text;
    EXPECT_LE(shown, 15) << text;
    engine::Time::SetTimeScale(1);
}

} // namespace
