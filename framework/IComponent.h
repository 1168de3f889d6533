#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace fw {

// Base of the framework's components: a logical parent, add-or-get of sibling components and a
// Dispose that removes the whole scene object. Keep AddComponent add-or-get: the scene start-up
// calls it for services that may already be there.
class IComponent : public engine::Behaviour {
public:
    void RemapReferences(const engine::CopyMap& map) override { map.Remap(parent_); }
    // The parent most recently given to SetParent (null once that object is destroyed).
    engine::GameObject* Parent() const { return parent_.Get(); }
    // Moves this object under `parent` and remembers it; null moves it under "Global" (when there
    // is one) and keeps the remembered parent. Local position, rotation and scale are kept.
    void SetParent(engine::GameObject* parent);

    template <class T>
    T* AddComponent() {
        if (IsDestroyed()) return nullptr;
        if (T* existing = GetGameObject()->GetComponent<T>()) return existing;
        return GetGameObject()->AddComponent<T>();
    }
    template <class T>
    T* GetComponent() const {
        return IsDestroyed() ? nullptr : GetGameObject()->GetComponent<T>();
    }
    // Destroys the T on this object (at the end of the frame), if there is one.
    template <class T>
    void RemoveComponent() {
        if (T* existing = GetComponent<T>()) engine::Object::Destroy(existing);
    }
    template <class T>
    T* GetParent() const { return dynamic_cast<T*>(Parent()); }

    // Destroys this component's scene object (at the end of the frame); nothing once it is gone.
    // Overrides call the base.
    virtual void Dispose();

private:
    engine::Ref<engine::GameObject> parent_;
};

} // namespace fw
