/*
 * Drives a CashRainComponent through whole plays on the test harness and checks score, boosts,
 * timing and the checks on its configuration. Rain builds the component on an object of its own
 * and records what its callbacks report, so the tests compare those records with the component's
 * public state. A play needs both InitData and InitConfig before _PlayGame; game time then passes
 * only as the harness is stepped.
 */
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "games/cashrain/CashRainComponent.h"
#include "tests/support/CashRainRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using games::CashRain;
using games::CashRainComponent;
using games::CashRainData;

// Kinds worth 10, 30, 0 and -10, each a pause of 2 s (0.5 s under the gold boost); a 30 s play.
CashRain Config() {
    return testsupport::RainConfig({{{10, 3, 2, 0.5f}, {30, 3, 2, 0.5f}, {0, 3, 2, 0.5f}, {-10, 3, 2, 0.5f}}});
}

CashRainData Event(double days = 2, int freeTimes = 3, int playTimes = 0, std::string start = {}) {
    return testsupport::RainEvent(days, freeTimes, playTimes, std::move(start));
}

// The callbacks capture this, so a Rain must stay where it was built and not be copied or moved.
struct Rain {
    Rain() {
        auto* object = engine::GameObject::Create("UIMain");
        object->AddComponent<fw::DelayComponent>();
        rain = object->AddComponent<CashRainComponent>();
        rain->gradeChanageCallBack.Add([this](int grade) { grades.push_back(grade); });
        rain->gradePopCallBack.Add([this](int points, engine::Vector3) { pops.push_back(points); });
        rain->protectFlashCallBack.Add([this](engine::Vector3) { ++flashes; });
        rain->spawnCallBack.Add([this](int kind, float, float) { ++spawned[kind]; });
        rain->timingCallBack.Add([this](float, float time) { lastTime = time; });
        rain->gameInitCallBack.Add([this](bool shield, bool gold) { restored = {shield, gold}; });
    }
    CashRainComponent* rain;
    std::vector<int> grades, pops;
    int flashes = 0;
    int spawned[4] = {};
    // Starts at -1 so that a reported time of 0 can be told from no report.
    float lastTime = -1;
    std::pair<bool, bool> restored{false, false};
};

TEST(CashRainComponent, TapsScoreByKindClampedAtZeroAndTheShieldAbsorbsItsCharges) {
    engine::testing::Harness game;
    Rain r;
    r.rain->InitData(Event());
    r.rain->InitConfig(Config());
    EXPECT_EQ(r.rain->gameCount, 3);
    r.rain->_PlayGame();
    r.rain->ScoreTap(0, {});
    r.rain->ScoreTap(3, {});
    EXPECT_EQ(r.rain->grade, 0) << "10 - 10";
    // From 5 a tap of -10 would give -5, which is clamped to 0. The pop still shows the full -10,
    // and ChangeGrade itself adds no pop.
    r.rain->ChangeGrade(5);
    r.rain->ScoreTap(3, {});
    EXPECT_EQ(r.rain->grade, 0) << "never below 0";
    EXPECT_EQ(r.pops, (std::vector<int>{10, -10, -10}));
    r.rain->ScoreTap(2, {});
    EXPECT_EQ(r.pops.size(), 3u) << "an item of no points shows no pop";
    EXPECT_EQ(r.grades.back(), 0) << "but the score is told again";

    r.rain->SetProtect();
    // The gain of 30 passes through without using a charge, which leaves both for the negative
    // taps.
    r.rain->ScoreTap(1, {});
    for (int i = 0; i < 3; ++i) r.rain->ScoreTap(3, {});
    EXPECT_EQ(r.flashes, 2);
    EXPECT_EQ(r.rain->grade, 20) << "30, two negatives absorbed, the third costs 10";
}

TEST(CashRainComponent, ThePlayEndsWhenItsWholeSecondsHavePassedAndTheGoldBoostSpeedsEveryKind) {
    engine::testing::Harness game;
    Rain r;
    r.rain->InitData(Event());
    r.rain->InitConfig(Config());
    r.rain->_PlayGame();
    // Items fall after each pause, at 2, 4, 6, 8 and 10 s; the extra 0.1 s makes sure that the
    // fifth is counted.
    game.Step(10.1f);
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(r.spawned[kind], 5) << "a pause of 2 s";
    r.rain->SetGold();
    game.Step(5);
    // A pause begun at 10 s may still run its full 2 s. Items at 12.0, 12.5 and so on to 15.0 are
    // then 7, and 5 + 7 = 12 is the least to expect.
    for (int kind = 0; kind < 4; ++kind) EXPECT_GE(r.spawned[kind], 12) << "then pauses of 0.5 s";
    // This brings the play to 29.9 s, where the last whole second told is 29; the next step
    // crosses 30.
    game.Step(14.8f);
    EXPECT_TRUE(r.rain->isGaming);
    EXPECT_EQ(r.lastTime, 29);
    game.Step(0.2f);
    EXPECT_FALSE(r.rain->isGaming);
    EXPECT_EQ(r.lastTime, 30) << "the timer shows no time left at that frame";
    const int total = r.spawned[0];
    // At the boosted pace three seconds would bring about six more items of this kind if spawning
    // went on.
    game.Step(3);
    EXPECT_EQ(r.spawned[0], total) << "no item after the end";
}

TEST(CashRainComponent, ABoostBoughtForTheEventIsRestoredWhenBothRecordsArrive) {
    engine::testing::Harness game;
    // Kept for its start time, which the later components need in order to name the same event.
    const CashRainData event = Event();
    {
        // This component only buys the shield. The ones below are new, so they can know of it only
        // from what was stored outside the component.
        Rain r;
        r.rain->InitData(event);
        r.rain->InitConfig(Config());
        r.rain->SetProtect();
    }
    struct Case { std::string start; bool shield; };
    // One more than the real start time makes it a different event, to which the bought shield
    // must not carry over.
    const std::string another = std::to_string(std::stoll(event.startTime) + 1);
    for (const Case& c : {Case{event.startTime, true}, Case{another, false}}) {
        SCOPED_TRACE(c.start);
        Rain r;
        // The configuration comes first here, the reverse of the other tests, to show that
        // restoring waits for both records.
        r.rain->InitConfig(Config());
        EXPECT_FALSE(r.restored.first) << "not before the state";
        r.rain->InitData(Event(2, 3, 0, c.start));
        EXPECT_EQ(r.restored.first, c.shield);
        EXPECT_EQ(r.rain->protectCount, c.shield ? 2 : 0);
    }
}

TEST(CashRainComponent, NoPlaysLeftBelowZeroAndALongEventStaysOpen) {
    engine::testing::Harness game;
    Rain r;
    // Three free plays less five played would be -2, and the count stops at 0. InitData alone is
    // enough to set it.
    r.rain->InitData(Event(2, 3, 5));
    EXPECT_EQ(r.rain->gameCount, 0);
    Rain longer;
    // Thirty days are 2,592,000,000 milliseconds, more than a signed 32-bit integer can hold
    // (2,147,483,647), while the default two days would fit.
    longer.rain->InitData(Event(30));
    longer.rain->InitConfig(Config());
    game.Step(1);
    EXPECT_FALSE(longer.rain->isEnd) << "30 days do not wrap in 64 bits";
    EXPECT_EQ(longer.rain->gameCount, 3);
}

TEST(CashRainComponent, TooFewKindsOrGoalsAreAProblem) {
    CashRain config = Config();
    EXPECT_EQ(CashRainComponent::ConfigProblem(config), "");
    config.CashRainReward.pop_back();
    // The check names the list that is short, with the count found and the count needed.
    EXPECT_EQ(CashRainComponent::ConfigProblem(config), "the configuration has 2 score goals, not 3");
    // Built afresh so that the missing goal does not hide the missing kind.
    config = Config();
    config.CashRainObjectData.pop_back();
    EXPECT_EQ(CashRainComponent::ConfigProblem(config), "the configuration has 3 item kinds, not 4");
}

} // namespace
