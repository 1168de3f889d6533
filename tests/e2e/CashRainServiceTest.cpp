/*
 * Plays the cash rain from loading to the upload and checks the outcome on both sides: the
 * component's counters, score and toast, and the event record and request counts of the service. A
 * test first calls Open, which prepares the service before the launcher scene loads. StartPlay
 * then asks the service for a play, and PlayOut runs its clock down until a result or the retry
 * dialog appears. The component's callbacks fill results and spawned, which the tests read
 * afterwards.
 */
#include "app/Launcher.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ServerHosts.h"
#include "engine/testing/Harness.h"
#include "engine/threads/MainThreadQueue.h"
#include "framework/Data.h"
#include "framework/UIComponent.h"
#include "games/cashrain/CashRainComponent.h"
#include "engine/ui/Text.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKConfig.h"
#include "sim/Standins.h"
#include "sim/servers/CashRainRoutes.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using games::CashRainComponent;
using sim::CashRainRoutes;

// The cash rain in one process with the stand-in servers, so that the game's state and the
// service's account can both be looked at. The event is chosen before the game asks for it.
class CashRainService : public ::testing::Test {
protected:
    // The order matters: the account is reset before the event and configuration are put in, and
    // both are in place before the scene loads, because loading sets off the requests that read
    // them.
    void Open(std::optional<CashRainRoutes::EventState> event = std::nullopt, std::optional<nlohmann::json> config = {}) {
        auto url = sim::Servers::Start();
        ASSERT_TRUE(url) << url.error();
        sim::RequestSignature::SetKey(sdk::SDKConfig::Instance()->signKey);
        sim::Servers::GetAccount().Reset();
        if (event) CashRainRoutes::SetEvent(sim::Servers::GetAccount(), *event);
        if (config) {
            // Stored as dumped text, not as a JSON object, under the key of the game's
            // configuration.
            sim::Servers::GetAccount().With([&](sim::Account::Data& data) { data.values["config_money_rain"] = config->dump(); });
        }
        engine::ServerHosts::SetBaseUrl(*url);
        sim::StandinOptions standins;
        standins.gameIndex = 0;
        standins.chooserScene = app::kLauncherScene;
        ASSERT_TRUE(sim::Standins::Install(standins));
        app::Launcher::RegisterScenes();
        engine::NativeBridge::Install();
        engine::MainThreadQueue::Install();
        game.LoadScene(app::kLauncherScene);
        // The tests that pass a configuration expect CanStart to stay false, so the wait below
        // would fail for them. They leave with rain still null and no callbacks added, and must
        // use CashRainComponent::Instance instead of rain, StartPlay or PlayOut.
        if (config) return;
        ASSERT_TRUE(testsupport::StepUntil(game, [] {
            auto* rain = CashRainComponent::Instance.Get();
            return rain && rain->CanStart();
        })) << "the state and the configuration arrive";
        rain = CashRainComponent::Instance.Get();
        rain->gameOverCallBack.Add([this](int left) { results.push_back(left); });
        rain->spawnCallBack.Add([this](int kind, float, float) { ++spawned[kind]; });
    }
    void TearDown() override {
        sim::Servers::ClearFaults();
        sim::Servers::Stop();
    }

    // Returns true only if the success callback came. False covers both a refusal and a wait that
    // ended with neither callback called.
    bool StartPlay() {
        bool started = false, failed = false;
        rain->PlayGame([&] { started = true; }, [&](const std::string&) { failed = true; });
        testsupport::StepUntil(game, [&] { return started || failed; }, 3);
        return started;
    }
    // Runs the play's clock out and waits for the upload's answer.
    void PlayOut() {
        // The extra 0.1 carries the clock past gameTime instead of stopping right at it.
        game.Step(rain->gameTime + 0.1f);
        // Either ending counts: a game-over result, or the retry dialog after a failed upload.
        // Since results is not emptied between plays, a second PlayOut in the same test would be
        // satisfied by the first play's result.
        testsupport::StepUntil(game, [&] { return !results.empty() || TryAgainOpen(); });
    }
    // Gives an empty string when there is no toast or no text in it, which the window test
    // compares with for an open event.
    static std::string ToastText() {
        auto* toast = sdk::JQToastView::Instance.Get();
        auto* text = toast ? toast->contentText.Get() : nullptr;
        return text ? text->GetText() : std::string();
    }
    static bool TryAgainOpen() {
        auto* stack = fw::UIComponent::instance.Get();
        return stack && stack->HaveUI(fw::_UIType::UITryAgain);
    }
    // Returns a copy taken inside With, so later changes by the service don't show in it; call it
    // again for fresh values.
    nlohmann::json Event() {
        return sim::Servers::GetAccount().With([](sim::Account::Data& data) { return data.values["money_rain"]; });
    }

    engine::testing::Harness game;
    testsupport::LogCapture log;
    // Set by Open once the game can start; null before that and after an Open with a
    // configuration.
    CashRainComponent* rain = nullptr;
    std::vector<int> results;
    int spawned[4] = {};
};

TEST_F(CashRainService, APlayScoresByKindAndTheServiceTakesTheUpload) {
    Open();
    EXPECT_EQ(rain->gameCount, 3);
    EXPECT_EQ(CashRainComponent::AllGameCount, 3);
    EXPECT_EQ(rain->level0, 100);
    EXPECT_EQ(rain->level2, 1000);
    ASSERT_TRUE(StartPlay());
    EXPECT_EQ(rain->gameCount, 2) << "the service counted the play";
    EXPECT_TRUE(rain->isGaming);
    game.Step(7);
    for (int kind = 0; kind < 4; ++kind) EXPECT_GT(spawned[kind], 0) << "every kind falls on its own rhythm";
    // Kinds 0, 1, 2 give 10, 30, 100; the bomb costs 50 and the score never drops below 0.
    EXPECT_TRUE(rain->ScoreTap(3, {}));
    EXPECT_EQ(rain->grade, 0);
    rain->ScoreTap(0, {});
    rain->ScoreTap(1, {});
    rain->ScoreTap(2, {});
    // From 0, the three taps add 10 + 30 + 100 = 140; the bomb that follows takes 50 and leaves
    // 90, the score uploaded below.
    EXPECT_EQ(rain->grade, 140);
    rain->ScoreTap(3, {});
    EXPECT_EQ(rain->grade, 90);
    PlayOut();
    // The callback hands over the plays left, not the score: 3 at the start less the one played.
    ASSERT_EQ(results, std::vector<int>{2});
    EXPECT_FALSE(rain->isGaming);
    EXPECT_FALSE(rain->ScoreTap(0, {})) << "a tap after the time is up does nothing";
    EXPECT_EQ(rain->grade, 90);
    EXPECT_EQ(Event()["lastScore"], 90);
    EXPECT_EQ(Event()["pending"], false);
    // A retry of the same upload hears the same answer; another score for the play is refused.
    struct Case { int score; bool taken; };
    // 90 comes again after the refused 91 to show that the refusal did not disturb the stored
    // score.
    for (const Case c : {Case{90, true}, Case{91, false}, Case{90, true}}) {
        SCOPED_TRACE(c.score);
        bool taken = false, refused = false;
        rain->EndGame(c.score, [&] { taken = true; }, [&](const std::string&) { refused = true; });
        testsupport::StepUntil(game, [&] { return taken || refused; });
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(refused, !c.taken) << "a play is scored once";
    }
    EXPECT_EQ(Event()["lastScore"], 90);
}

TEST_F(CashRainService, TheServiceRefusesAForgedScoreAndAnUploadWithoutAPlay) {
    Open();
    bool done = false, refused = false;
    rain->EndGame(10, [&] { done = true; }, [&](const std::string&) { refused = true; });
    testsupport::StepUntil(game, [&] { return done || refused; });
    EXPECT_TRUE(refused) << "no play was started";
    EXPECT_EQ(log.Count("结束游戏失败</color> 返回结果=no play to score"), 1);

    ASSERT_TRUE(StartPlay());
    // Written straight into the component in mid-play, so PlayOut uploads it by the normal way and
    // the service has to judge it.
    rain->grade = 1'000'000;  // more than thirty seconds of items can give
    PlayOut();
    EXPECT_TRUE(results.empty()) << "no result for a refused score";
    EXPECT_TRUE(TryAgainOpen());
    EXPECT_EQ(log.Count("结束游戏失败</color> 返回结果=the score is not possible in this play"), 1);
    EXPECT_FALSE(Event().contains("lastScore"));
}

// left and closed are separate because no plays left does not mean a closed event: NoPlaysLeft
// expects 0 plays, yet isEnd false and no toast.
struct WindowCase {
    CashRainRoutes::EventState state; int left; bool closed;
    friend void PrintTo(const WindowCase& c, std::ostream* out) { *out << "event state " << static_cast<int>(c.state); }
};
// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CashRainWindow : public CashRainService, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CashRainWindow, TheEventsWindowDecidesThePlaysLeft) {
    const WindowCase c = GetParam();
    Open(c.state);
    EXPECT_EQ(rain->gameCount, c.left);
    game.Step(1);
    EXPECT_EQ(rain->isEnd, c.closed) << "the window is checked every frame in 64 bits";
    EXPECT_EQ(ToastText(), c.closed ? "The event time is up." : "");
    // Taken before the attempt, so the check compares against whatever was already counted.
    const int plays = sim::Servers::HitCount("POST", CashRainRoutes::PlayPath);
    if (c.left == 0) {
        EXPECT_FALSE(StartPlay());
        EXPECT_EQ(sim::Servers::HitCount("POST", CashRainRoutes::PlayPath), plays) << "no play is asked for";
    } else {
        EXPECT_TRUE(StartPlay());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CashRainWindow,
                         ::testing::Values(WindowCase{CashRainRoutes::EventState::Closed, 0, true},
                                           WindowCase{CashRainRoutes::EventState::OpensLater, 0, true},
                                           WindowCase{CashRainRoutes::EventState::LongRunning, 3, false},
                                           WindowCase{CashRainRoutes::EventState::NoPlaysLeft, 0, false}));

TEST_F(CashRainService, TheEventsEndDuringAPlayEndsItWithoutAnUpload) {
    Open();
    ASSERT_TRUE(StartPlay());
    // endTime is a length counted from startTime, in milliseconds. If the event began 60000 ms
    // ago, this gives 62000, which is two seconds from now; the step of 3 then passes it.
    rain->endTime = CashRainComponent::NowTime() - rain->startTime + 2000;  // ends two seconds in
    game.Step(3);
    EXPECT_TRUE(rain->isEnd);
    EXPECT_EQ(rain->gameCount, 0);
    EXPECT_EQ(ToastText(), "The event time is up. The score is invalid.");
    EXPECT_TRUE(rain->isGaming) << "the play runs to its end";
    PlayOut();
    // The play still reports its end, with 0 plays left, because the closing of the event cleared
    // the count.
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_EQ(sim::Servers::HitCount("POST", CashRainRoutes::UploadPath), 0);
}

TEST_F(CashRainService, AConfigurationWithTooFewKindsOpensTheRetryDialog) {
    auto config = CashRainRoutes::DefaultConfig();
    // Erases by index, so the first of the four kinds goes and three remain.
    config["CashRainObjectData"].erase(0);
    Open(std::nullopt, config);
    EXPECT_TRUE(testsupport::StepUntil(game, [] { return TryAgainOpen(); }));
    EXPECT_FALSE(CashRainComponent::Instance.Get()->CanStart());
    EXPECT_EQ(log.Count("游戏配置数据失败</color> 返回结果=the configuration has 3 item kinds, not 4"), 1);
}

TEST_F(CashRainService, AConfigurationWithTooFewGoalsOpensTheRetryDialog) {
    auto config = CashRainRoutes::DefaultConfig();
    // One of the three goals is removed here while the item kinds stay complete, so the logged
    // reason must come from the goal count.
    config["CashRainReward"].erase(0);
    Open(std::nullopt, config);
    EXPECT_TRUE(testsupport::StepUntil(game, [] { return TryAgainOpen(); }));
    EXPECT_FALSE(CashRainComponent::Instance.Get()->CanStart());
    EXPECT_EQ(log.Count("游戏配置数据失败</color> 返回结果=the configuration has 2 score goals, not 3"), 1);
}

} // namespace
