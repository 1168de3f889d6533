/*
 * Runs the thread pool, the re-entrant monitor and the main-thread queue with real threads.
 * Results come back through atomics, futures or a join, and no check relies on a sleep. The queue
 * tests also need a Harness, since posted actions run when it steps a frame, and they call Install
 * on the current runtime before posting.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/Harness.h"
#include "engine/threads/MainThreadQueue.h"
#include "engine/threads/Monitor.h"
#include "engine/threads/ThreadPool.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ThreadPool, RunsEveryActionOnItsWorkersAndSurvivesOneThatThrows) {
    // Declared before the pool, so it is destroyed after the pool and its workers.
    testsupport::LogCapture log;
    engine::ThreadPool pool(4);
    EXPECT_EQ(pool.WorkerCount(), 4);
    std::atomic<int> done{0};
    std::mutex idsMutex;
    std::set<std::thread::id> ids;
    // Queued first, so the 200 counted actions must still complete after a worker has met the
    // exception.
    pool.Enqueue([] { throw std::runtime_error("bad input"); });
    for (int i = 0; i < 200; ++i)
        pool.Enqueue([&] {
            {
                std::lock_guard lock(idsMutex);
                ids.insert(std::this_thread::get_id());
            }
            ++done;
        });
    // The ids are read below without the mutex, which relies on WaitIdle returning once the
    // actions have finished.
    pool.WaitIdle();
    EXPECT_EQ(done.load(), 200);
    EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(log.Count("ThreadPool: an action failed: bad input"), 1);
}

TEST(ThreadPool, ShutdownRunsWhatIsQueuedAndThenRefusesMore) {
    std::atomic<int> done{0};
    engine::ThreadPool pool(1);
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    pool.Enqueue([opened] { opened.wait(); });
    for (int i = 0; i < 10; ++i) pool.Enqueue([&] { ++done; });
    // The gate holds the single worker, so none of the ten has run; whether the gate action still
    // counts depends on timing, hence a lower bound.
    EXPECT_GE(pool.Pending(), 9u);
    // The gate must open before Shutdown, which waits for queued work and would otherwise never
    // return.
    gate.set_value();
    pool.Shutdown();
    EXPECT_EQ(done.load(), 10);
    EXPECT_FALSE(pool.Enqueue([&] { ++done; }));
    EXPECT_EQ(done.load(), 10);
}

TEST(Monitor, TheHolderEntersAgainWhileOthersWait) {
    engine::Monitor monitor;
    monitor.Enter();
    {
        engine::Monitor::Lock again(monitor);  // re-entrant
        // Tried from another thread, because the holder's own thread would simply enter again.
        auto other = std::async(std::launch::async, [&] { return monitor.TryEnter(); });
        EXPECT_FALSE(other.get());
    }
    monitor.Exit();
    auto other = std::async(std::launch::async, [&] {
        bool entered = monitor.TryEnter();
        if (entered) monitor.Exit();
        return entered;
    });
    EXPECT_TRUE(other.get());
}

TEST(MainThreadQueue, WorkersHandActionsBackToTheNextFrameInOrder) {
    engine::testing::Harness harness;
    engine::MainThreadQueue::Install();
    std::vector<int> order;
    std::vector<std::thread::id> ran;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i)
            engine::MainThreadQueue::Post([&, i] {
                order.push_back(i);
                ran.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(engine::MainThreadQueue::Pending(), 5u);
    harness.Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (auto id : ran) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadQueue, SkipsActionsOfDeadOwnersAndDefersWhatIsPostedWhileRunning) {
    engine::testing::Harness harness;
    engine::MainThreadQueue::Install();
    auto* owner = engine::GameObject::Create("Owner");
    int ran = 0, later = 0;
    engine::MainThreadQueue::Post(engine::Ref<engine::GameObject>(owner), [&] { ++ran; });
    // The inner Post happens while the queue is being run, so its action waits for the second
    // frame.
    engine::MainThreadQueue::Post([&] { engine::MainThreadQueue::Post([&] { ++later; }); });
    engine::Object::DestroyImmediate(owner);
    harness.Frames(1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(later, 0);
    harness.Frames(1);
    EXPECT_EQ(later, 1);

    engine::MainThreadQueue::Post([&] { ++ran; });
    engine::Runtime::Reset();  // a fresh runtime drops what the old one left
    // Installed again so that the queue is served in the new runtime too, and a surviving action
    // would show in ran.
    engine::MainThreadQueue::Install();
    harness.Frames(1);
    EXPECT_EQ(ran, 0);
}

} // namespace
