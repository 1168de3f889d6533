#pragma once
// A queue that lets worker threads hand actions to the main thread, run on each physics step of
// the current Loom, and a runner of actions on pool threads, at most maxThreads at once (the caller
// blocks for a free slot). Queued actions never run while a lock is held; each list has its own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fw {

class Loom : public engine::Behaviour {
public:
    struct DelayedQueueItem {
        float time;  // the game clock time at which it is due
        std::function<void()> action;
    };

    static inline int maxThreads = 8;
    static inline std::atomic<int> numThreads{0};

    // Initialize(), then the current Loom (null once it was disabled, until another is set up).
    static Loom* Current();
    // Once: makes the scene object "Loom" with a Loom, which becomes current. Main thread only.
    static void Initialize();
    // Runs `action` on the main thread at the next physics step; any thread.
    static void QueueOnMainThread(std::function<void()> action);
    // With a delay, at the first physics step `time` seconds of game time from now; a delayed item
    // reads the game clock, so it is queued from the main thread only.
    static void QueueOnMainThread(std::function<void()> action, float time);
    // Runs `a` on a pool thread; a failure of `a` is swallowed. Always returns null.
    static std::thread* RunAsync(std::function<void()> a);

    std::vector<std::function<void()>> _actions;
    std::vector<std::function<void()>> _currentActions;
    std::vector<DelayedQueueItem> _delayed;
    std::vector<DelayedQueueItem> _currentDelayed;

protected:
    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    static void ResetIfNewWorld();
    void Push(std::function<void()> action);

    static inline engine::Ref<Loom> _current;
    static inline bool initialized = false;

    std::mutex actionsLock_;
    std::mutex delayedLock_;
};

} // namespace fw
