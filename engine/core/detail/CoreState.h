#pragma once
// Internal state of the scene graph and the frame loop, shared by the core's sources only.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::detail {

struct SceneEntry { int buildIndex; SceneManager::Builder builder; };

struct CoroutineEntry {
    CoroutineId id;
    std::coroutine_handle<Coroutine::promise_type> handle;
    Ref<Behaviour> host;
    bool dead = false;
    bool running = false;
};

struct HookEntry { int id; FramePhase phase; int order; int seq; Runtime::Hook hook; };

struct PendingDestroy { std::weak_ptr<Object> target; double dueTime; };

struct CoreState {
    // Scenes: the active scene and the one for objects kept across loads.
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> keptScene;
    std::map<std::string, SceneEntry> registry;
    std::optional<std::map<std::string, SceneEntry>> loadTimeRegistry;  // see SceneManager::ResetForTests
    std::optional<std::string> pendingLoad;
    Event<Scene*, LoadSceneMode> sceneLoaded;

    std::vector<std::weak_ptr<Behaviour>> behaviours;
    std::vector<std::weak_ptr<Behaviour>> batchPending;
    std::vector<PendingDestroy> destroys;
    // Components replaced in place (a transform upgraded to a RectTransform), kept until the end of
    // the frame so that a raw pointer taken before the upgrade does not dangle during the call.
    std::vector<std::shared_ptr<Object>> retired;
    std::vector<CoroutineEntry> coroutines;
    CoroutineId nextCoroutine = 1;
    std::vector<HookEntry> hooks;
    int nextHook = 1;
    int hookSeq = 0;
    double fixedAccumulator = 0;
};

CoreState& State();
Scene& ActiveScene();
Scene& KeptScene();

} // namespace engine::detail
