#pragma once
#include "engine/resources/GameObjectTemplate.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine { class GameObject; }

namespace fw {

// Object templates by path for the whole run. A path that was missing once stays missing: the
// miss is stored like a hit.
class PrefabManager {
public:
    static inline std::unordered_map<std::string, std::shared_ptr<engine::GameObjectTemplate>> Prefabs;

    static std::shared_ptr<engine::GameObjectTemplate> Load(const std::string& path);
    // A new copy of Load(path); null (logged) when the template is missing.
    static engine::GameObject* New(const std::string& path);
};

} // namespace fw
