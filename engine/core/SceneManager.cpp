/*
 * Keeps the process-wide core state, the registry of scene builders and the active and kept
 * scenes. LoadScene only records a name; ApplyPendingLoad later destroys the old roots, runs the
 * builder inside a batch and announces the new scene.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/detail/CoreState.h"

namespace engine {

namespace detail {

CoreState& State() {
    static CoreState* state = new CoreState();  // lives for the whole process
    return *state;
}

Scene& ActiveScene() {
    auto& state = State();
    // Made on first use, so callers get a scene even before any load; -1 marks it as having no
    // build index.
    if (!state.activeScene) state.activeScene = std::make_unique<Scene>("Untitled", -1);
    return *state.activeScene;
}

Scene& KeptScene() {
    auto& state = State();
    if (!state.keptScene) state.keptScene = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *state.keptScene;
}

}  // namespace detail

void SceneManager::RegisterScene(std::string name, int buildIndex, Builder builder) {
    // Registering a name again replaces its earlier entry.
    detail::State().registry[std::move(name)] = {buildIndex, std::move(builder)};
}

void SceneManager::ResetForTests() {
    auto& state = detail::State();
    if (!state.loadTimeRegistry) state.loadTimeRegistry = state.registry;
    else state.registry = *state.loadTimeRegistry;
}

bool SceneManager::HasScene(const std::string& name) { return detail::State().registry.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    auto& state = detail::State();
    if (!state.registry.count(name)) {
        Log::Error("SceneManager.LoadScene: no scene named '" + name + "' is registered");
        return;
    }
    // One request is held at a time, so the last call before the load wins.
    state.pendingLoad = name;
}

void SceneManager::LoadScene(int buildIndex) {
    auto& state = detail::State();
    for (const auto& [name, entry] : state.registry) {
        if (entry.buildIndex != buildIndex) continue;
        state.pendingLoad = name;
        return;
    }
    Log::Error("SceneManager.LoadScene: no scene has build index " + std::to_string(buildIndex));
}

Scene* SceneManager::GetActiveScene() { return &detail::ActiveScene(); }
Scene* SceneManager::DontDestroyOnLoadScene() { return &detail::KeptScene(); }
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return detail::State().sceneLoaded; }

void SceneManager::ApplyPendingLoad() {
    auto& state = detail::State();
    if (!state.pendingLoad) return;
    std::string name = *state.pendingLoad;
    // Cleared before the builder and listeners run, so a load they ask for stays queued for the
    // next call.
    state.pendingLoad.reset();
    const auto& entry = state.registry.at(name);

    Scene& old = detail::ActiveScene();
    // A copy, because teardown may take roots out of the scene's own list during the loop.
    auto roots = old.roots_;
    for (const auto& root : roots) Object::DestroyImmediate(root.get());
    old.loaded_ = false;

    // This frees the old Scene, so a pointer from GetActiveScene must not be kept across a load.
    state.activeScene = std::make_unique<Scene>(name, entry.buildIndex);
    auto builder = entry.builder;  // the builder may register scenes
    Runtime::BeginBatch();
    try {
        if (builder) builder();
    } catch (const std::exception& e) {
        Log::Exception("Scene " + name + " failed to build: " + e.what());
    } catch (...) {
        // Escaping here would leave the batch open: nothing made afterwards would ever wake up.
        Log::Exception("Scene " + name + " failed to build: unknown exception");
    }
    Runtime::EndBatch();
    // Fired after the batch ends, so listeners find the new components already set up. It fires
    // even when the builder threw, with whatever was built by then.
    state.sceneLoaded.Invoke(state.activeScene.get(), LoadSceneMode::Single);
}

} // namespace engine
