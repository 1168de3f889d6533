/*
 * Checks how work moves between the main thread and others. Queued actions run on the main thread
 * during a physics step, in the order they were queued, while pool actions run on worker threads
 * with at most eight at once. The tests step the runtime by hand for the first kind and poll with
 * a time limit for the second. The last test covers a component that runs a worker thread of its
 * own.
 */
#include "framework/Loom.h"
#include "framework/ThreadComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/Harness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using engine::Runtime;
using fw::Loom;

constexpr float kFixedStep = 0.02f;  // one frame of this length runs exactly one physics step

// Sleeps 1 ms between tries, so the default gives up after three seconds or a little more. The
// predicate is asked once more at the end, because it may have turned true during the last sleep.
template <class Pred>
bool WaitFor(Pred pred, int ms = 3000) {
    for (int i = 0; i < ms && !pred(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

TEST(Loom, WorkersHandActionsToTheNextPhysicsStepInOrder) {
    engine::testing::Harness harness;
    ASSERT_NE(Loom::Current(), nullptr);
    EXPECT_NE(engine::GameObject::Find("Loom"), nullptr);
    std::vector<int> order;
    const auto mainThread = std::this_thread::get_id();
    bool onMain = true;
    std::thread worker([&] {
        // The index is copied because the loop is over by the time the actions run; the other
        // variables outlive both steps and are taken by reference.
        for (int i = 0; i < 3; ++i) Loom::QueueOnMainThread([&, i] {
            order.push_back(i);
            onMain = onMain && std::this_thread::get_id() == mainThread;
            if (i == 0) Loom::QueueOnMainThread([&] { order.push_back(99); });  // waits a step
        });
    });
    worker.join();
    // The worker has finished, yet nothing has run: queued actions wait for a step of the main
    // thread.
    EXPECT_TRUE(order.empty());
    Runtime::Step(kFixedStep);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onMain);
    Runtime::Step(kFixedStep);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 99}));
}

TEST(Loom, DelayedActionsWaitForTheGameClock) {
    engine::testing::Harness harness;
    int calls = 0;
    Loom::QueueOnMainThread([&] { ++calls; }, 0.1f);
    // Four steps make 0.08 s, still short of the 0.1 s delay. Two more make 0.12 s, past it with
    // room for rounding.
    for (int i = 0; i < 4; ++i) Runtime::Step(kFixedStep);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 2; ++i) Runtime::Step(kFixedStep);
    EXPECT_EQ(calls, 1);
    testsupport::LogCapture log;
    std::thread([&] { Loom::QueueOnMainThread([&] { ++calls; }, 0.1f); }).join();
    EXPECT_EQ(log.Count("queued from the main thread only"), 1);
}

TEST(Loom, AFailingActionLosesNoneOfTheOthers) {
    engine::testing::Harness harness;
    testsupport::LogCapture log;
    int calls = 0;
    // Both actions wait for the same step, and the one that throws comes first, so the second
    // shows that the queue carries on.
    Loom::QueueOnMainThread([] { throw std::runtime_error("bad"); });
    Loom::QueueOnMainThread([&] { ++calls; });
    Runtime::Step(kFixedStep);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("Loom: a queued action failed: bad"), 1);
}

TEST(Loom, ADisabledLoomTakesNothingUntilAnotherIsSetUp) {
    engine::testing::Harness harness;
    Loom* first = Loom::Current();
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(Loom::Current(), nullptr);  // initialised once: no new Loom is made
    int calls = 0;
    // No Loom is current here, so this action is dropped and not kept for the next one. The total
    // is therefore 10 and not 11.
    Loom::QueueOnMainThread([&] { ++calls; });
    auto* second = engine::GameObject::Create("Other")->AddComponent<Loom>();
    EXPECT_EQ(Loom::Current(), second);
    Loom::QueueOnMainThread([&] { calls += 10; });
    Runtime::Step(kFixedStep);
    EXPECT_EQ(calls, 10);
}

TEST(Loom, NeverRunsMoreThanEightPoolActionsAtOnce) {
    engine::testing::Harness harness;
    std::promise<void> release;
    // A shared future lets all eight actions wait on copies of the same gate, which one set_value
    // opens.
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> finished{0};
    for (int i = 0; i < 8; ++i) Loom::RunAsync([gate, &finished] { gate.wait(); ++finished; });
    // The count is already 8 without waiting, so a slot is taken during the RunAsync call and not
    // when the action begins.
    EXPECT_EQ(Loom::numThreads.load(), 8);
    std::atomic<bool> ninthReturned{false};
    // RunAsync blocks its caller while all slots are taken. On the test's own thread the ninth
    // call would never return, because the gate is opened further down.
    std::thread caller([&] {
        Loom::RunAsync([&finished] { ++finished; });
        ninthReturned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ninthReturned.load());
    release.set_value();
    EXPECT_TRUE(WaitFor([&] { return ninthReturned.load(); }));
    caller.join();
    // The actions write to locals of this test, so it must not return before they are done and the
    // slots are free.
    EXPECT_TRUE(WaitFor([&] { return finished.load() == 9 && Loom::numThreads.load() == 0; }));
}

TEST(Loom, AFailingPoolActionFreesItsSlot) {
    engine::testing::Harness harness;
    std::atomic<int> done{0};
    // The slot has to be given back although the action throws; otherwise numThreads would never
    // return to 0.
    Loom::RunAsync([] { throw std::runtime_error("worker failed"); });
    Loom::RunAsync([&] { ++done; });
    EXPECT_TRUE(WaitFor([&] { return done.load() == 1 && Loom::numThreads.load() == 0; }));
}

TEST(ThreadComponent, StartRunsTheWorkerPreparedByInstance) {
    engine::testing::Harness harness;
    testsupport::LogCapture log;
    auto* go = engine::GameObject::Create("Worker");
    auto* idle = go->AddComponent<fw::ThreadComponent>();  // Instance never read: no thread
    auto* component = go->AddComponent<fw::ThreadComponent>();
    // The first read sets up a separate worker object, and the second returns the same one.
    fw::ThreadComponent* slot = component->Instance();
    EXPECT_EQ(component->Instance(), slot);
    EXPECT_NE(slot, component);
    Runtime::Step(0.02f);  // Start
    EXPECT_TRUE(WaitFor([&] { return component->IsOver.load(); }));
    // Destroying a std::thread that is still joinable ends the program, so the worker is joined
    // before the component goes away.
    component->thread.join();
    EXPECT_EQ(log.Count("线程结束"), 1);
    EXPECT_FALSE(idle->IsOver.load());
    EXPECT_FALSE(idle->thread.joinable());
}

} // namespace
