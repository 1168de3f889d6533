#pragma once
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <functional>
#include <string>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes registered by name and build index with a builder that makes their authored objects.
// A load happens at the end of the frame: every object not kept with DontDestroyOnLoad is
// destroyed, the builder runs, then the scene-loaded event fires.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(std::string name, int buildIndex, Builder builder);
    static bool HasScene(const std::string& name);

    // Queued for the end of the frame; an unknown scene is logged and ignored.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);

    static Scene* GetActiveScene();
    // The scene that holds the objects kept across loads.
    static Scene* DontDestroyOnLoadScene();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();

    // Puts the registered scenes back to those known at the first call (made before any test ran,
    // so the ones registered at load time): a fresh start between tests.
    static void ResetForTests();

private:
    friend class Runtime;
    static void ApplyPendingLoad();
};

} // namespace engine
