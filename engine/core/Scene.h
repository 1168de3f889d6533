/*
 * Holds a loaded scene's name, build index and ordered roots. Outside code reads them, while the
 * befriended engine classes change the root list directly.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its root objects in order. The scene manager owns scenes.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    bool IsLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    int RootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Object;
    friend class Transform;
    friend class SceneManager;
    friend class Runtime;
    std::string name_;
    int buildIndex_;
    // Turned off when a load replaces the scene.
    bool loaded_ = true;
    // Owns the roots. RootCount counts every entry, even a destroyed one that GetRootGameObjects
    // would leave out.
    std::vector<std::shared_ptr<GameObject>> roots_;
};

} // namespace engine
