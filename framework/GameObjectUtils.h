#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <string>

namespace fw {

// Scene-object shortcuts. Every operation does nothing (or gives the empty text) for a null or
// destroyed argument, so callers need no checks of their own.
class GameObjectUtils {
public:
    // A live copy of `go` ("<name>(Clone)"): with sameParent and a parent present, under the same
    // parent at the same local placement; otherwise a root of the scene at go's world placement.
    // Null when the copy cannot be made (logged by Instantiate).
    static engine::GameObject* Clone(engine::GameObject* go, bool sameParent);
    static void SetEnabled(engine::Behaviour* wid, bool flag);
    static void SetActive(engine::GameObject* go, bool isActive);
    static void SetActive(engine::Component* com, bool isActive);
    // Moves `go` under `parent` keeping its local position and scale (not its world placement);
    // with isSameLayer it takes the parent's layer.
    static void SetParent(engine::GameObject* go, engine::GameObject* parent, bool isSameLayer);
    // The names from the top object down to `go`, joined by "/".
    static std::string GetScenePath(engine::GameObject* go);
    static void SetPosition(engine::GameObject* go, engine::Vector3 pos, bool isLocal);

    // The object's T, added when it has none; null for a null or destroyed object.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go) {
        if (!go || go->IsDestroyed()) return nullptr;
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }
};

} // namespace fw
