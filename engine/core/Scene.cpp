/*
 * Lists a scene's live roots in a separate vector, which stays unchanged while the caller destroys
 * or moves roots.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& root : roots_)
        if (!root->IsDestroyed()) out.push_back(root.get());
    return out;
}

} // namespace engine
