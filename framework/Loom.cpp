#include "framework/Loom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/threads/ThreadPool.h"

#include <chrono>
#include <exception>

namespace fw {
namespace {

// Worker threads reach the current Loom through this, never through the Ref (which belongs to the
// main thread); holding the shared_ptr keeps the component's memory while an action is pushed.
std::mutex currentMutex;
std::weak_ptr<Loom> currentShared;
std::uint64_t worldGeneration = 0;  // main thread only

void RunGuarded(const std::function<void()>& action) {
    try {
        if (action) action();
    } catch (const std::exception& e) {
        engine::Log::Exception(std::string("Loom: a queued action failed: ") + e.what());
    } catch (...) {
        engine::Log::Exception("Loom: a queued action failed");
    }
}

}  // namespace

void Loom::ResetIfNewWorld() {
    // A reset runtime is a new world: its first Loom is made afresh.
    if (worldGeneration == engine::Runtime::Generation()) return;
    worldGeneration = engine::Runtime::Generation();
    initialized = false;
    _current.Reset();
}

Loom* Loom::Current() {
    Initialize();
    return _current.Get();
}

void Loom::Initialize() {
    if (!engine::Runtime::IsMainThread()) return;  // scene objects are made on the main thread only
    ResetIfNewWorld();
    if (initialized) return;
    initialized = true;
    auto* go = engine::GameObject::Create("Loom");
    _current = go->AddComponent<Loom>();
}

void Loom::Awake() {
    if (engine::Runtime::IsMainThread()) ResetIfNewWorld();
    _current = this;
    std::lock_guard lock(currentMutex);
    currentShared = std::static_pointer_cast<Loom>(shared_from_this());
}

void Loom::OnDisable() {
    if (_current.Get() != this) return;
    _current.Reset();
    std::lock_guard lock(currentMutex);
    currentShared.reset();
}

void Loom::Push(std::function<void()> action) {
    std::lock_guard lock(actionsLock_);
    _actions.push_back(std::move(action));
}

void Loom::QueueOnMainThread(std::function<void()> action) { QueueOnMainThread(std::move(action), 0); }

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
    const bool main = engine::Runtime::IsMainThread();
    if (main) Initialize();
    if (time == 0) {
        std::shared_ptr<Loom> loom;
        {
            std::lock_guard lock(currentMutex);
            loom = currentShared.lock();
        }
        if (loom) loom->Push(std::move(action));
        return;
    }
    if (!main) {
        engine::Log::Error("Loom.QueueOnMainThread: a delayed action reads the game clock, so it is queued from the "
                           "main thread only; dropped");
        return;
    }
    Loom* loom = _current.Get();
    if (!loom) return;
    std::lock_guard lock(loom->delayedLock_);
    loom->_delayed.push_back({engine::Time::TotalTime() + time, std::move(action)});
}

std::thread* Loom::RunAsync(std::function<void()> a) {
    Initialize();
    // Take a slot: the test and the increment are one atomic step, so never more than maxThreads run.
    while (true) {
        int running = numThreads.load();
        if (running < maxThreads) {
            if (numThreads.compare_exchange_weak(running, running + 1)) break;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    bool queued = engine::ThreadPool::Shared().Enqueue([a = std::move(a)] {
        try {
            if (a) a();
        } catch (...) {
            // A failing action is swallowed; its slot is freed all the same.
        }
        numThreads.fetch_sub(1);
    });
    if (!queued) numThreads.fetch_sub(1);
    return nullptr;
}

void Loom::FixedUpdate() {
    {
        std::lock_guard lock(actionsLock_);
        _currentActions.clear();
        _currentActions.swap(_actions);
    }
    // Each action on its own: one that fails must not lose the others taken off the queue with it.
    for (const auto& action : _currentActions) RunGuarded(action);
    {
        std::lock_guard lock(delayedLock_);
        _currentDelayed.clear();
        const float now = engine::Time::TotalTime();
        std::erase_if(_delayed, [&](DelayedQueueItem& item) {
            if (item.time > now) return false;
            _currentDelayed.push_back(std::move(item));
            return true;
        });
    }
    for (const auto& item : _currentDelayed) RunGuarded(item.action);
}

} // namespace fw
