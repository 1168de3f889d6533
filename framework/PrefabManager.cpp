/*
 * Templates are loaded on first use and shared afterwards; New builds each object from the shared
 * template.
 */
#include "framework/PrefabManager.h"

#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"

namespace fw {

std::shared_ptr<engine::GameObjectTemplate> PrefabManager::Load(const std::string& path) {
    auto it = Prefabs.find(path);
    // The iterator is moved to the new entry, so hit and miss return alike from the map.
    if (it == Prefabs.end()) it = Prefabs.emplace(path, engine::Resources::Load<engine::GameObjectTemplate>(path)).first;
    return it->second;
}

engine::GameObject* PrefabManager::New(const std::string& path) { return engine::Instantiate(Load(path)); }

} // namespace fw
