#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed number of worker threads taking actions from one queue, first in, first out. An action
// that throws is logged and the worker goes on. Shutdown (and the destructor) runs what is queued,
// then joins the workers; nothing is accepted after it. Actions must not touch the scene: hand
// results back through MainThreadQueue.
class ThreadPool {
public:
    explicit ThreadPool(int workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process's shared pool (one worker per hardware thread, 2 to 8), made on first use and
    // never shut down.
    static ThreadPool& Shared();

    // False once shut down (the action is dropped).
    bool Enqueue(std::function<void()> action);
    void Shutdown();

    int WorkerCount() const { return static_cast<int>(workers_.size()); }
    // Queued actions not yet taken by a worker.
    std::size_t Pending() const;
    // Blocks until the queue is empty and no worker is busy (tests, shutdown paths).
    void WaitIdle();

private:
    void Work();

    std::vector<std::thread> workers_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    int busy_ = 0;
    bool stopping_ = false;
};

} // namespace engine
