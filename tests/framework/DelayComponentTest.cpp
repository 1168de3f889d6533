/*
 * Checks when delayed actions run, in what order, and when they are dropped. The tests schedule
 * actions either directly or from inside a frame through a small helper behaviour, then step the
 * runtime by fixed times and look at what was called. Delays advance with scaled game time and
 * belong to the component, so stopped time holds them back and losing or deactivating the object
 * ends them.
 */
#include "framework/DelayComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Runtime;

// Schedules from inside a frame, as game code does.
class Scheduler : public engine::Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // The callback is taken out before it is called, so it runs in one frame only. It also
        // can't be destroyed while running, even if it sets a new onUpdate.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

// The order of the members matters: the harness has to exist before the object is created, and the
// object before its components.
struct DelayScene {
    engine::testing::Harness harness;
    engine::GameObject* global = engine::GameObject::Create("Global");
    fw::DelayComponent* delays = global->AddComponent<fw::DelayComponent>();
    Scheduler* scheduler = global->AddComponent<Scheduler>();
};

TEST(DelayComponent, InstanceIsTheComponentSetUpLast) {
    DelayScene scene;
    EXPECT_EQ(fw::DelayComponent::Instance.Get(), scene.delays);
}

TEST(DelayComponent, ADelayOfZeroRunsInALaterFrame) {
    DelayScene scene;
    int calls = 0;
    std::int64_t frame = 0;
    scene.scheduler->onUpdate = [&] {
        scene.delays->DelayAction([&] { ++calls; frame = engine::Time::FrameCount(); }, 0);
    };
    Runtime::Step(0.1f);
    EXPECT_EQ(calls, 0);
    Runtime::Step(0.1f);
    EXPECT_EQ(calls, 1);
    // Scheduled during frame 1 and run in frame 2: even a delay of 0 never runs within the frame
    // that asked for it.
    EXPECT_EQ(frame, 2);
}

TEST(DelayComponent, ActionsDueInTheSameFrameRunInTheOrderScheduled) {
    DelayScene scene;
    std::vector<std::string> order;
    scene.scheduler->onUpdate = [&] {
        scene.delays->DelayAction([&] { order.push_back("pieces leave"); }, 0.25f);
        scene.delays->DelayAction([&] { order.push_back("gravity"); }, 0.25f);
        // Due earlier, scheduled later: in the same frame it still runs after the others.
        scene.delays->DelayAction([&] { order.push_back("sparkle"); }, 0.1f);
        scene.delays->DelayAction(nullptr, 0.1f);  // nothing to call: nothing happens
    };
    Runtime::Step(0.05f);
    // The actions are scheduled in the first step. This one is long enough to pass both 0.1 s and
    // 0.25 s at once, which makes all of them due in the same frame.
    Runtime::Step(0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"pieces leave", "gravity", "sparkle"}));
}

TEST(DelayComponent, DelaysWaitWhileTimeIsStopped) {
    DelayScene scene;
    int calls = 0;
    scene.delays->DelayAction([&] { ++calls; }, 0.5f);
    engine::Time::SetTimeScale(0);
    // 2.5 s go by here, five times the delay, but none of it counts at a time scale of 0.
    // Afterwards two steps of 0.25 s reach exactly 0.5 s, which is enough to run the action.
    for (int i = 0; i < 10; ++i) Runtime::Step(0.25f);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1);
    Runtime::Step(0.25f);
    EXPECT_EQ(calls, 0);
    Runtime::Step(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST(DelayComponent, PendingDelaysDieWithTheComponent) {
    DelayScene scene;
    int calls = 0;
    scene.delays->DelayAction([&] { ++calls; }, 0.2f);
    engine::Object::Destroy(scene.global);
    // The four steps cover 0.4 s, twice the delay, so the action would have run had it survived.
    for (int i = 0; i < 4; ++i) Runtime::Step(0.1f);
    EXPECT_EQ(calls, 0);
}

TEST(DelayComponent, ADelayOnAnInactiveObjectIsDroppedWithTwoErrors) {
    DelayScene scene;
    testsupport::LogCapture log;
    int calls = 0;
    scene.global->SetActive(false);
    scene.delays->DelayAction([&] { ++calls; }, 0.1f);
    EXPECT_EQ(log.Count("False"), 1);
    EXPECT_EQ(log.Count("DelayAction: the delay could not be started"), 1);
    // Activating the object again doesn't bring the delay back; the 0.3 s that follow would be
    // long enough for it.
    scene.global->SetActive(true);
    for (int i = 0; i < 3; ++i) Runtime::Step(0.1f);
    EXPECT_EQ(calls, 0);
}

} // namespace
