#pragma once
#include <mutex>

namespace engine {

// A re-entrant lock object: the thread that holds it may enter again (each Enter needs its Exit).
// Prefer the scoped Lock, which exits however the block is left, exceptions included.
class Monitor {
public:
    void Enter() { mutex_.lock(); }
    bool TryEnter() { return mutex_.try_lock(); }
    void Exit() { mutex_.unlock(); }

    class Lock {
    public:
        explicit Lock(Monitor& monitor) : lock_(monitor.mutex_) {}
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::lock_guard<std::recursive_mutex> lock_;
    };

private:
    std::recursive_mutex mutex_;
};

} // namespace engine
