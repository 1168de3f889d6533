/*
 * Runs the timer tables frame by frame and checks when actions fire, when a timer leaves its
 * table, and what a pause, an exception or a cancel does to it. Timers from CallActionDelta fire
 * inside DoUpdate, those from CallActionDelay inside DoFixUpdate. Firing times are compared within
 * 0.01, because steps of 0.1 s add up with float error.
 */
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "sdk/core/TimerManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sdk::TimerManager;

// Runs frames of 0.1 s, serving the game-clock table as the host object does, and notes the game
// time of every firing.
struct Clocked {
    engine::testing::Harness game{{.scene = "", .dt = 0.1f}};
    std::vector<float> fired;
    std::function<void()> Note() {
        // The action holds a pointer to this object, so it must not fire after the Clocked is
        // gone.
        return [this] { fired.push_back(engine::Time::TotalTime()); };
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: Run(0.3f) gives int(3.5) = 3 frames.
        for (int i = 0, n = static_cast<int>(seconds * 10 + 0.5f); i < n; ++i) {
            game.Frames(1);
            TimerManager::Instance()->DoUpdate();
        }
    }
};

TEST(TimerManager, RepeatingTimerFiresEveryIntervalThenGoes) {
    Clocked clock;
    clock.Run(10);
    // Added at game time 10 with start 0, so the first firing comes one interval later, at 12. The
    // run goes on to 20, where a fourth firing at 18 would show.
    const int id = TimerManager::Instance()->CallActionDelta(clock.Note(), 2, 3, 0);
    clock.Run(10);
    ASSERT_EQ(clock.fired.size(), 3u);
    EXPECT_NEAR(clock.fired[0], 12, 0.01);
    EXPECT_NEAR(clock.fired[1], 14, 0.01);
    EXPECT_NEAR(clock.fired[2], 16, 0.01);
    EXPECT_FALSE(TimerManager::Instance()->ContainTimer(id));
}

TEST(TimerManager, ExplicitStartFiresOnceAtTheFirstFrameAfterIt) {
    Clocked clock;
    // The start of 0.1 replaces the first interval: the action does not wait for 0.5.
    TimerManager::Instance()->CallActionDelta(clock.Note(), 0.5f, 1, 0.1f);
    clock.Run(2);
    ASSERT_EQ(clock.fired.size(), 1u);
    EXPECT_NEAR(clock.fired[0], 0.1, 0.01);
}

TEST(TimerManager, BadArgumentsAddNothing) {
    Clocked clock;
    testsupport::LogCapture log;
    // An id of 0 means that no timer was added. The log gives the start as -1, not as the 0 passed
    // in.
    EXPECT_EQ(TimerManager::Instance()->CallActionDelta(clock.Note(), -1, 1, 0), 0);
    EXPECT_EQ(log.Count("error add timer args:-1,1,-1"), 1);
    EXPECT_EQ(TimerManager::Instance()->CallActionDelay(clock.Note(), 1, 1, -2), 0);
    // This call logs its arguments 1, 1 and -2 without separators.
    EXPECT_EQ(log.Count("error add timer args:11-2"), 1);
    TimerManager::Instance()->PauseTimer(4711);
    EXPECT_EQ(log.Count("pause timer no id:4711"), 1);
    EXPECT_TRUE(TimerManager::Instance()->deltaTickDic.empty());
}

TEST(TimerManager, PausedTimerFiresOnTheFirstFrameAfterItIsResumed) {
    Clocked clock;
    const int id = TimerManager::Instance()->CallActionDelta(clock.Note(), 0.5f, 1);
    TimerManager::Instance()->PauseTimer(id);
    // The timer falls due at 0.5, while it is paused. It must neither fire then nor be lost, and
    // once resumed it fires in the next frame, at 2.1, without waiting another 0.5.
    clock.Run(2);
    EXPECT_TRUE(clock.fired.empty());
    TimerManager::Instance()->RecoverTimer(id);
    clock.Run(0.1f);
    ASSERT_EQ(clock.fired.size(), 1u);
    EXPECT_NEAR(clock.fired[0], 2.1, 0.01);
}

TEST(TimerManager, AThrowingActionDoesNotStopTheOthersAndFixedTimersSurviveCancel) {
    Clocked clock;
    testsupport::LogCapture log;
    auto* timers = TimerManager::Instance();
    // Both timers are due in the same frames, so an exception that got out of DoUpdate would end
    // the test before three firings are noted.
    timers->CallActionDelta([] { throw std::runtime_error("broken"); }, 0.1f, 0);
    const int kept = timers->CallActionDelta(clock.Note(), 0.1f, 0);  // count 0: repeats until deleted
    timers->SetFixTimerStatus(kept, true);
    clock.Run(0.3f);
    EXPECT_EQ(clock.fired.size(), 3u);
    EXPECT_GE(log.Count("broken"), 1);
    // Cancelling drops the throwing timer but keeps the one marked as fixed, which goes only when
    // deleted by id.
    timers->CancelAllTime();
    EXPECT_EQ(timers->deltaTickDic.size(), 1u);
    EXPECT_TRUE(timers->ContainTimer(kept));
    timers->DeleteTimer(kept);
    EXPECT_FALSE(timers->ContainTimer(kept));
}

TEST(TimerManager, UnscaledTimersWaitForTheirOwnServing) {
    Clocked clock;
    const int id = TimerManager::Instance()->CallActionDelay(clock.Note(), 0.2f, 1);
    clock.Run(1);
    EXPECT_TRUE(clock.fired.empty()) << "nothing serves the unscaled table";
    // One serving fires the overdue timer once, although 1 s covers its 0.2 s several times; its
    // count of 1 is then used up and it leaves the table.
    TimerManager::Instance()->DoFixUpdate();
    EXPECT_EQ(clock.fired.size(), 1u);
    EXPECT_FALSE(TimerManager::Instance()->ContainTimer(id));
}

} // namespace
