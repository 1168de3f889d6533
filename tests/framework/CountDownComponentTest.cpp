/*
 * Counts how often the ticker's quarter-second, half-second, second, minute and hour events fire
 * while the test steps the runtime by chosen amounts of time. The scene connects one counter to
 * each event before any step, and the tests compare the counters with the time that has passed.
 */
#include "framework/CountDownComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using engine::Runtime;

struct Ticks {
    int quarter = 0, half = 0, second = 0, minute = 0, hour = 0;
};

// The handlers keep a pointer to this object, so a scene must stay where it was built and not be
// copied or moved.
struct TickScene {
    engine::testing::Harness harness;
    fw::CountDownComponent* ticker = engine::GameObject::Create("Ticker")->AddComponent<fw::CountDownComponent>();
    Ticks ticks;
    TickScene() {
        ticker->SecondOneInFourEvent.Add([this] { ++ticks.quarter; });
        ticker->SecondOneInTwoEvent.Add([this] { ++ticks.half; });
        ticker->SecondEvent.Add([this] { ++ticks.second; });
        ticker->MinuteEvent.Add([this] { ++ticks.minute; });
        ticker->HourEvent.Add([this] { ++ticks.hour; });
    }
};

TEST(CountDownComponent, ALongFrameFiresEachEventOnceAndDropsTheOvershoot) {
    TickScene scene;
    // Raises the limit on a single frame's time so that the 1.2 s step is not cut short.
    engine::Time::SetMaximumDeltaTime(5);
    Runtime::Step(1.2f);
    EXPECT_EQ(scene.ticks.second, 1);
    EXPECT_EQ(scene.ticks.half, 1);
    EXPECT_EQ(scene.ticks.quarter, 1);
    // The counters return to 0 and do not keep the 0.2 s left over. Four whole quarters fit into
    // 1.2 s, yet the quarter event fires only once per frame.
    EXPECT_EQ(scene.ticker->second, 0);
    EXPECT_EQ(scene.ticker->secondOneInTwo, 0);
    EXPECT_EQ(scene.ticker->secondOneInFour, 0);
    EXPECT_FLOAT_EQ(scene.ticker->minute, 1.2f);
    EXPECT_EQ(fw::CountDownComponent::Instance.Get(), scene.ticker);
}

TEST(CountDownComponent, TicksFollowScaledTime) {
    TickScene scene;
    for (int i = 0; i < 16; ++i) Runtime::Step(0.25f);  // 4 s
    EXPECT_EQ(scene.ticks.second, 4);
    EXPECT_EQ(scene.ticks.half, 8);
    EXPECT_EQ(scene.ticks.quarter, 16);
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 16; ++i) Runtime::Step(0.25f);
    EXPECT_EQ(scene.ticks.second, 4);
    engine::Time::SetTimeScale(1);
    engine::Time::SetMaximumDeltaTime(100);
    // A step of exactly 60 s is enough for a minute, so 65 steps give 65 minutes. The hour comes
    // with the 60th step, and the five after it only begin the next.
    for (int i = 0; i < 65; ++i) Runtime::Step(60);
    EXPECT_EQ(scene.ticks.minute, 65);
    EXPECT_EQ(scene.ticks.hour, 1);
}

TEST(CountDownComponent, TipsHelpers) {
    TickScene scene;
    scene.ticker->AddTipsUpdate();
    scene.ticker->AddTipsUpdate();
    scene.ticker->RemoveTipsUpdate();
    scene.ticker->StartTipsTime();
    EXPECT_TRUE(scene.ticker->isTime);
    // A value other than 0 is put in by hand, so the 0 checked below must come from StopTipsTime.
    scene.ticker->_time = 3;
    scene.ticker->StopTipsTime();
    EXPECT_FALSE(scene.ticker->isTime);
    EXPECT_EQ(scene.ticker->_time, 0);
    EXPECT_FLOAT_EQ(scene.ticker->targetTime, 5);
}

} // namespace
