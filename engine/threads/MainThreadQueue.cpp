/*
 * Keeps one process-wide queue that any thread may append to under a mutex and that the main
 * thread empties from a frame hook. Posting goes through Push, which on the main thread first
 * checks that the hook belongs to the current runtime generation. That check depends on Install,
 * which records which thread is the main one.
 */
#include "engine/threads/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Entry {
    Ref<Object> owner;
    // Tells an action posted without an owner from one whose owner is gone; the owner reference is
    // empty in both.
    bool owned;
    std::function<void()> action;
};

struct QueueState {
    std::mutex mutex;
    std::deque<Entry> queue;
    std::atomic<std::thread::id> mainThread{};
    std::uint64_t hookGeneration = 0;  // main thread only
};

QueueState& State() {
    static QueueState* state = new QueueState();  // never destroyed: workers may post during exit
    return *state;
}

// Main thread only: the hook list belongs to the frame loop.
void EnsureHook() {
    auto& state = State();
    if (state.hookGeneration == Runtime::Generation()) return;
    state.hookGeneration = Runtime::Generation();
    {
        std::lock_guard lock(state.mutex);
        state.queue.clear();
    }
    Runtime::AddHook(FramePhase::FrameStart, &MainThreadQueue::RunPending, 50);
}

void Push(Entry entry) {
    auto& state = State();
    if (!entry.action) return;
    // Done before the lock and before the append: EnsureHook takes the same non-recursive mutex,
    // and it may clear the queue, which would drop the new entry.
    if (state.mainThread.load() == std::this_thread::get_id()) EnsureHook();
    std::lock_guard lock(state.mutex);
    state.queue.push_back(std::move(entry));
}

}  // namespace

void MainThreadQueue::Install() {
    State().mainThread.store(std::this_thread::get_id());
    EnsureHook();
}

void MainThreadQueue::Post(std::function<void()> action) { Push({{}, false, std::move(action)}); }

void MainThreadQueue::PostOwned(Ref<Object> owner, std::function<void()> action) {
    Push({std::move(owner), true, std::move(action)});
}

std::size_t MainThreadQueue::Pending() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.queue.size();
}

void MainThreadQueue::RunPending() {
    auto& state = State();
    std::deque<Entry> batch;
    {
        std::lock_guard lock(state.mutex);
        // The swap leaves an empty queue behind, so actions posted from here on land in a later
        // batch.
        batch.swap(state.queue);
    }
    // No lock while the actions run: they may post again.
    for (auto& entry : batch) {
        if (entry.owned && !entry.owner) continue;
        try {
            entry.action();
        } catch (const std::exception& e) {
            Log::Exception(std::string("MainThreadQueue: an action failed: ") + e.what());
        } catch (...) {
            Log::Exception("MainThreadQueue: an action failed");
        }
    }
}

} // namespace engine
