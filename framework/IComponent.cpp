#include "framework/IComponent.h"

#include "engine/core/Transform.h"

namespace fw {

void IComponent::SetParent(engine::GameObject* parent) {
    if (IsDestroyed()) return;
    engine::Transform* self = GetTransform();
    if (parent) {
        parent_ = parent;
        self->SetParent(parent->GetTransform(), false);
        return;
    }
    if (engine::GameObject* global = engine::GameObject::Find("Global")) self->SetParent(global->GetTransform(), false);
}

void IComponent::Dispose() {
    // A destroyed component may outlive its object; IsDestroyed never touches the object then.
    if (IsDestroyed()) return;
    engine::Object::Destroy(GetGameObject());
}

} // namespace fw
