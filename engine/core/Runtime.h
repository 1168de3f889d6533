#pragma once
#include "engine/core/Coroutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Object;

// The points of a frame at which engine services (input, physics, tweens, rendering...) plug in.
enum class FramePhase {
    FrameStart,     // queued device messages, input and pointer events
    FixedStep,      // after FixedUpdate, once per fixed step: the physics step
    FixedContacts,  // after the physics step: contact and trigger messages
    FixedTasks,     // after contact messages: fixed-step tasks
    Timers,         // after coroutines
    Tweens,
    Animation,      // after LateUpdate: animations and particles
    Render,
    EndOfFrame,     // before destroys and scene loads
};

// The frame loop. One frame runs: frame start (messages, input); fixed steps (FixedUpdate, physics,
// contacts, fixed-step tasks); Start and Update; coroutines and timers; tweens; LateUpdate;
// animations; render; end of frame (destroys, then scene loads).
class Runtime {
public:
    using Hook = std::function<void()>;

    // One frame of `dt` seconds of real time.
    static void Step(float dt);
    // The program's loop: real frames paced at the target frame rate until Quit or `maxFrames`.
    static void Run(std::int64_t maxFrames = -1);
    // Loads the scene asked for with SceneManager::LoadScene now instead of at the end of the
    // frame: the program loads its first scene this way before its first frame, so that the first
    // frame already draws it.
    static void LoadPendingScene();
    static void RequestQuit() { quit_ = true; }
    static bool QuitRequested() { return quit_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int TargetFrameRate() { return targetFrameRate_; }

    // Hooks run in the order added; `order` breaks ties between services (lower first).
    static int AddHook(FramePhase phase, Hook hook, int order = 0);
    static void RemoveHook(int id);

    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationPause(bool paused);

    // Destroys every object and scene and clears the frame state, hooks included: a fresh start for
    // tests. Services that install hooks lazily compare Generation() to know they must do it again.
    static void Reset();
    static std::uint64_t Generation() { return generation_; }
    // True on the thread that runs the frames (the last to call Step, Run or Reset), and on any
    // thread before the first of those: services that must not touch the scene from workers ask it.
    static bool IsMainThread();

    // Coroutines (used by Behaviour).
    static CoroutineId StartCoroutine(Behaviour* host, Coroutine routine);
    static void StopCoroutine(CoroutineId id);
    static void StopCoroutinesOf(const Behaviour* host);
    static bool IsCoroutineRunning(CoroutineId id);

    // Template and scene building: components added inside a batch are set up (Awake, OnEnable)
    // only when the outermost batch ends, so a builder can finish the whole tree first.
    static void BeginBatch();
    static void EndBatch();
    static bool InBatch() { return batchDepth_ > 0; }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Object;
    static void Register(const std::shared_ptr<Behaviour>& behaviour);
    static void QueueBatchSetup(Behaviour* behaviour);
    static void ScheduleDestroy(Object* object, float delay);
    static void RunHooks(FramePhase phase);
    static void ResumeCoroutines(bool fixedStep);
    static void ApplyDestroys();
    static void StepFrame(float dt, bool advanceRealtime);

    static inline bool quit_ = false;
    static inline int targetFrameRate_ = 45;
    static inline int batchDepth_ = 0;
    static inline std::uint64_t generation_ = 1;
};

// A GameObject helper: the behaviour's liveness in the frame loop's sense.
bool IsLiveAndActive(const Behaviour* behaviour);

} // namespace engine
