/*
 * Worker threads loop in Work, sleeping until an action arrives or the pool stops, and run actions
 * outside the mutex. The mutex guards the queue, the busy count and the stopping flag; a second
 * condition variable reports that both queue and count have reached zero. Shutdown sets the flag,
 * and the workers leave once the queue is drained.
 */
#include "engine/threads/ThreadPool.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

ThreadPool::ThreadPool(int workers) {
    // With no worker, queued actions would never run and WaitIdle could block for good.
    const int count = std::max(1, workers);
    workers_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() { Shutdown(); }

// hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 2.
ThreadPool& ThreadPool::Shared() {
    // Never destroyed: worker threads must not be joined during static destruction.
    static ThreadPool* shared = new ThreadPool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8));
    return *shared;
}

bool ThreadPool::Enqueue(std::function<void()> action) {
    if (!action) return false;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        queue_.push_back(std::move(action));
    }
    wake_.notify_one();
    return true;
}

void ThreadPool::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && workers_.empty()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) {
        if (!worker.joinable()) continue;
        if (worker.get_id() == std::this_thread::get_id()) worker.detach();  // shut down from its own action
        else worker.join();
    }
    workers_.clear();
}

std::size_t ThreadPool::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

// Must not be called from an action of this pool: that action counts as busy, so the wait would
// never end.
void ThreadPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> action;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything queued has run
            action = std::move(queue_.front());
            queue_.pop_front();
            // Raised under the same lock as the pop, so WaitIdle cannot see an empty queue while a
            // taken action is still uncounted.
            ++busy_;
        }
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(std::string("ThreadPool: an action failed: ") + e.what());
        } catch (...) {
            Log::Exception("ThreadPool: an action failed");
        }
        {
            std::lock_guard lock(mutex_);
            --busy_;
            if (queue_.empty() && busy_ == 0) idle_.notify_all();
        }
    }
}

} // namespace engine
