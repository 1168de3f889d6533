/*
 * Drives a frame through fixed steps, behaviour callbacks, coroutines and service hooks, then
 * applies queued destroys and a queued scene load. Step and Run both go through StepFrame and
 * differ in who moves the real-time clock. The work lists sit in the shared core state, and the
 * user code called from a pass may add to them. Passes therefore copy what they need, index up to
 * a count taken at the start, or look their entry up again after the call.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/core/detail/CoreState.h"
#include "engine/core/detail/Lifecycle.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace engine {

using detail::Lifecycle;
using detail::SafeCall;
using detail::State;

bool IsLiveAndActive(const Behaviour* b) { return b && b->IsActiveAndEnabled(); }

namespace {

std::atomic<std::thread::id> mainThread{};

// Calls `fn` on every live, active and enabled behaviour registered before the walk began;
// behaviours added during the walk wait for the next one.
template <class Fn>
void ForEachBehaviour(Fn&& fn) {
    auto& list = State().behaviours;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // The lock keeps the behaviour alive while fn runs, even if the callback drops its last
        // other owner. Members of an open batch are passed over because they have not been
        // activated yet.
        auto b = list[i].lock();
        if (!b || Lifecycle::PendingBatch(b.get()) || !b->IsActiveAndEnabled()) continue;
        fn(b.get());
    }
}

}  // namespace

bool Runtime::IsMainThread() {
    const auto main = mainThread.load();
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void Runtime::StepFrame(float dt, bool advanceRealtime) {
    mainThread.store(std::this_thread::get_id());
    auto& state = State();
    Time::unscaledDeltaTime_ = dt;
    // The cap applies before the time scale: with the default maximum, a 1 s stall gives 0.3333333
    // s of game time, or twice that at scale 2. Unscaled time still takes the full dt.
    float scaled = std::min(dt, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::deltaTime_ = scaled;
    Time::frameCount_ += 1;
    Time::unscaledTime_ += dt;
    Time::time_ += scaled;
    if (advanceRealtime) Time::realtime_ += dt;
    Clock::Advance(dt);

    Runtime::RunHooks(FramePhase::FrameStart);

    state.fixedAccumulator += scaled;
    const float fixed = Time::fixedDeltaTime_;
    // The remainder carries over: with a 0.02 step and an empty accumulator, a 0.05 frame runs two
    // steps and leaves 0.01 for the next frame. The small tolerance admits a step when rounding
    // leaves the sum just short.
    while (fixed > 0 && state.fixedAccumulator + 1e-7 >= fixed) {
        state.fixedAccumulator -= fixed;
        Time::fixedTime_ += fixed;
        // Code inside a step reads the step length from DeltaTime; the frame's own value is put
        // back after the loop.
        Time::deltaTime_ = fixed;
        ForEachBehaviour([](Behaviour* b) { SafeCall(b, "FixedUpdate", [b] { b->FixedUpdate(); }); });
        Runtime::RunHooks(FramePhase::FixedStep);
        Runtime::RunHooks(FramePhase::FixedContacts);
        Runtime::ResumeCoroutines(true);
        Runtime::RunHooks(FramePhase::FixedTasks);
    }
    Time::deltaTime_ = scaled;

    ForEachBehaviour([](Behaviour* b) {
        if (Lifecycle::Started(b)) return;
        // Marked before the call, so a Start that throws is not tried again next frame.
        Lifecycle::MarkStarted(b);
        SafeCall(b, "Start", [b] { b->Start(); });
    });
    ForEachBehaviour([](Behaviour* b) {
        // A behaviour added during the Start pass is not started yet, so it gets no Update or
        // LateUpdate before its Start in a later frame.
        if (Lifecycle::Started(b)) SafeCall(b, "Update", [b] { b->Update(); });
    });
    Runtime::ResumeCoroutines(false);
    Runtime::RunHooks(FramePhase::Timers);
    Runtime::RunHooks(FramePhase::Tweens);
    ForEachBehaviour([](Behaviour* b) {
        if (Lifecycle::Started(b)) SafeCall(b, "LateUpdate", [b] { b->LateUpdate(); });
    });
    Runtime::RunHooks(FramePhase::Animation);
    Runtime::RunHooks(FramePhase::Render);
    Runtime::RunHooks(FramePhase::EndOfFrame);
    Runtime::ApplyDestroys();
    SceneManager::ApplyPendingLoad();

    // Swept after the frame's walks, because ForEachBehaviour relies on positions that an erase
    // would shift.
    std::erase_if(state.behaviours, [](const auto& w) { return w.expired(); });
}

void Runtime::Step(float dt) { StepFrame(dt, true); }

void Runtime::LoadPendingScene() { SceneManager::ApplyPendingLoad(); }

void Runtime::Run(std::int64_t maxFrames) {
    using clock = std::chrono::steady_clock;
    auto start = clock::now();
    double offset = Time::realtime_;
    auto last = start;
    std::int64_t frames = 0;
    // A quit requested before Run is forgotten; only one made during the loop ends it.
    quit_ = false;
    while (!quit_ && (maxFrames < 0 || frames < maxFrames)) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        // Almost no time has passed at the first frame, so it takes the nominal length instead:
        // 1/45 s at the default rate, or 1/60 s when pacing is off.
        if (frames == 0) dt = targetFrameRate_ > 0 ? 1.0f / targetFrameRate_ : 1.0f / 60;
        last = now;
        // Real time is recomputed from the loop's start rather than summed, so rounding does not
        // build up. StepFrame is told not to add dt again.
        Time::realtime_ = offset + std::chrono::duration<double>(now - start).count();
        StepFrame(dt, false);
        ++frames;
        if (targetFrameRate_ > 0) {
            // The deadline counts from the start of the frame, so its work is included: at 50 fps,
            // 8 ms of work leaves about 12 ms of sleep. A frame that overran does not wait.
            auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate_));
            std::this_thread::sleep_until(next);
        }
    }
}

int Runtime::AddHook(FramePhase phase, Hook hook, int order) {
    auto& state = State();
    int id = state.nextHook++;
    state.hooks.push_back({id, phase, order, state.hookSeq++, std::move(hook)});
    // Within a phase the order value decides first, and the sequence of adding only separates
    // equal orders: hooks added with orders 5, 0, 0 run second, third, first.
    std::stable_sort(state.hooks.begin(), state.hooks.end(), [](const auto& a, const auto& b) {
        return a.phase != b.phase ? a.phase < b.phase : (a.order != b.order ? a.order < b.order : a.seq < b.seq);
    });
    return id;
}

void Runtime::RemoveHook(int id) { std::erase_if(State().hooks, [id](const auto& h) { return h.id == id; }); }

void Runtime::RunHooks(FramePhase phase) {
    // Works on a copy, so a hook may add or remove hooks. Such changes show the next time the
    // phase runs; a hook removed midway still runs in this pass.
    std::vector<Hook> hooks;
    for (const auto& h : State().hooks)
        if (h.phase == phase) hooks.push_back(h.hook);
    for (const auto& hook : hooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception(std::string("frame hook failed: ") + e.what());
        } catch (...) {
            Log::Exception("frame hook failed: unknown exception");
        }
    }
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    ForEachBehaviour([hasFocus](Behaviour* b) {
        SafeCall(b, "OnApplicationFocus", [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
    });
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachBehaviour([paused](Behaviour* b) {
        SafeCall(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    });
}

void Runtime::Register(const std::shared_ptr<Behaviour>& behaviour) { State().behaviours.push_back(behaviour); }

void Runtime::BeginBatch() { ++batchDepth_; }

void Runtime::QueueBatchSetup(Behaviour* behaviour) {
    State().batchPending.push_back(std::static_pointer_cast<Behaviour>(behaviour->shared_from_this()));
}

void Runtime::EndBatch() {
    // Only the outermost end goes on: a depth of 2 drops to 1 and returns. An end without a begin
    // does nothing.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // The list is taken out first, so a batch opened by the setup code below fills a fresh one.
    auto pending = std::move(State().batchPending);
    State().batchPending.clear();
    // All flags are cleared before the first activation, so setup code that reaches another member
    // of the batch does not find it still pending.
    for (const auto& weak : pending)
        if (auto b = weak.lock()) Lifecycle::SetPendingBatch(b.get(), false);
    for (const auto& weak : pending) {
        auto b = weak.lock();
        if (!b || b->IsDestroyed() || !b->GetGameObject()->ActiveInHierarchy()) continue;
        Lifecycle::Activate(b.get());
    }
}

void Runtime::ScheduleDestroy(Object* object, float delay) {
    // The due time is in scaled game time, so a time scale of 0 holds back delayed destroys. A
    // negative delay counts as none.
    State().destroys.push_back({object->shared_from_this(), Time::time_ + std::max(0.0f, delay)});
}

void Runtime::ApplyDestroys() {
    auto& state = State();
    state.retired.clear();
    if (state.destroys.empty()) return;
    // Due objects are gathered before any teardown, since a teardown may queue more destroys and
    // change the list being filtered. The owning pointers also keep an object valid when an
    // earlier teardown in this pass has already destroyed it; DestroyImmediate then skips it.
    std::vector<std::shared_ptr<Object>> due;
    std::erase_if(state.destroys, [&](const detail::PendingDestroy& d) {
        auto target = d.target.lock();
        if (!target) return true;
        if (d.dueTime > Time::time_ + 1e-9) return false;
        due.push_back(std::move(target));
        return true;
    });
    for (const auto& object : due) Object::DestroyImmediate(object.get());
}

CoroutineId Runtime::StartCoroutine(Behaviour* host, Coroutine routine) {
    if (!routine.Valid()) return 0;
    if (!host || host->IsDestroyed() || !host->GetGameObject()->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because " +
                     std::string(host ? host->GetGameObject()->Name() : "its host") + " is inactive or destroyed");
        return 0;
    }
    auto& state = State();
    // From here the list entry is responsible for the coroutine frame, which must be destroyed
    // exactly once.
    auto handle = routine.Detach();
    handle.promise().host = host;
    CoroutineId id = state.nextCoroutine++;
    state.coroutines.push_back({id, handle, Ref<Behaviour>(host)});
    // Run up to the first wait now, as a started coroutine does.
    auto find = [&]() -> detail::CoroutineEntry* {
        for (auto& e : state.coroutines)
            if (e.id == id) return &e;
        return nullptr;
    };
    find()->running = true;
    handle.resume();
    // Looked up again by id, because the routine may have started others and moved the list's
    // storage.
    auto* entry = find();
    entry->running = false;
    if (handle.done() || entry->dead) {
        handle.destroy();
        entry->dead = true;
        entry->handle = {};
    }
    // A routine that finished without waiting still returns its id, and IsCoroutineRunning then
    // reports false.
    return id;
}

void Runtime::StopCoroutine(CoroutineId id) {
    for (auto& e : State().coroutines) {
        if (e.id != id || e.dead) continue;
        e.dead = true;
        // A running frame cannot be destroyed from within itself, so it is only marked dead and
        // whoever resumed it destroys it afterwards. The entry stays in the list until the sweep
        // in ResumeCoroutines.
        if (!e.running && e.handle) { e.handle.destroy(); e.handle = {}; }
    }
}

void Runtime::StopCoroutinesOf(const Behaviour* host) {
    for (auto& e : State().coroutines) {
        if (e.dead || e.handle.promise().host != host) continue;
        e.dead = true;
        if (!e.running && e.handle) { e.handle.destroy(); e.handle = {}; }
    }
}

bool Runtime::IsCoroutineRunning(CoroutineId id) {
    for (const auto& e : State().coroutines)
        if (e.id == id) return !e.dead;
    return false;
}

void Runtime::ResumeCoroutines(bool fixedStep) {
    auto& list = State().coroutines;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (list[i].dead) continue;
        Behaviour* host = list[i].host.Get();
        if (!host || !host->GetGameObject()->ActiveInHierarchy()) {
            // An inactive host ends its coroutines for good; they do not continue when it is
            // activated again.
            StopCoroutine(list[i].id);
            continue;
        }
        auto handle = list[i].handle;
        auto& promise = handle.promise();
        // Each pass takes only its own kind: fixed-step waits resume inside the fixed loop, the
        // others once a frame after Update.
        if (promise.waitFixed != fixedStep) continue;
        if (promise.ready && !promise.ready()) continue;
        if (list[i].dead) continue;  // the predicate stopped it
        // Cleared before resuming, so an old condition does not carry over to the next suspension.
        promise.ready = nullptr;
        promise.waitFixed = false;
        list[i].running = true;
        handle.resume();
        auto& entry = list[i];  // the list may have grown during resume
        entry.running = false;
        if (handle.done() || entry.dead) {
            handle.destroy();
            entry.handle = {};
            entry.dead = true;
        }
    }
    std::erase_if(list, [](const detail::CoroutineEntry& e) { return e.dead && !e.running; });
}

void Runtime::Reset() {
    mainThread.store(std::this_thread::get_id());
    auto& state = State();
    for (Scene* scene : {state.activeScene.get(), state.keptScene.get()}) {
        if (!scene) continue;
        // Roots are destroyed while the scenes and lists still exist, since teardown may use them.
        for (GameObject* root : scene->GetRootGameObjects()) Object::DestroyImmediate(root);
    }
    for (auto& e : state.coroutines)
        if (e.handle && !e.running) e.handle.destroy();
    state.coroutines.clear();
    state.activeScene.reset();
    state.keptScene.reset();
    state.pendingLoad.reset();
    state.behaviours.clear();
    state.batchPending.clear();
    state.destroys.clear();
    state.retired.clear();
    // The hook and coroutine counters are not rewound, so an id kept from before the reset cannot
    // match a newer entry.
    state.hooks.clear();
    state.sceneLoaded.Clear();
    state.fixedAccumulator = 0;
    batchDepth_ = 0;
    quit_ = false;
    ++generation_;
    Time::Reset();
}

} // namespace engine
