#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <functional>
#include <type_traits>

namespace fw {

// Walks over every descendant of a transform, depth first in child order (a child, its own
// descendants, then the next child), inactive ones included; the parent itself is not visited.
class TransformUtils {
public:
    template <class T>
    static void SetAllComponentItem(engine::Transform* parent, const std::function<void(T*)>& action) {
        Walk(parent, [&](engine::Transform* child) {
            if (T* item = child->GetGameObject()->GetComponent<T>(); item && action) action(item);
        });
    }

    // The same walk for behaviours; each child that has one is logged by name, as an error line,
    // before the action runs.
    template <class T>
    static void SetAllBehaviourItem(engine::Transform* parent, const std::function<void(T*)>& action) {
        static_assert(std::is_base_of_v<engine::Behaviour, T>);
        Walk(parent, [&](engine::Transform* child) {
            T* item = child->GetGameObject()->GetComponent<T>();
            if (!item) return;
            engine::Log::Error(child->GetGameObject()->Name());
            if (action) action(item);
        });
    }

private:
    template <class Fn>
    static void Walk(engine::Transform* parent, Fn&& visit) {
        if (!parent) return;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            engine::Transform* child = parent->GetChild(i);
            visit(child);
            Walk(child, visit);
        }
    }
};

} // namespace fw
