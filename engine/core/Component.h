#pragma once
#include "engine/core/CopyMap.h"
#include "engine/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A part of a scene object. The object owns its components; a component lives until it or its
// object is destroyed.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    bool IsDestroyed() const override;

    // Component look-ups on the same object, as GameObject offers them.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Messages by method name, as the device side sends them ("SDKGaming", "CallBack", text).
    // Returns false when this component has no handler of that name.
    bool ReceiveMessage(const std::string& method, const std::string& argument);

    // Live copies (Instantiate of a live object) are made in two steps:
    // - CopyComponent (every concrete component type, state or not): a new, unattached component of
    //   exactly this type with this one's state (its settings and what it shows), usually
    //   `std::make_shared<T>(*this)`, with run-time state left out by the copy constructor or reset
    //   on the copy (caches, handles, registrations, pointer and press state, running fades). It must
    //   not touch the scene: the copy is attached later, inside a batch, and wakes up as an
    //   instantiated template does (Awake and OnEnable once the tree is in place, Start later).
    // - RemapReferences (types that hold references): called on the copy once the whole tree exists;
    //   it calls its base's first, then passes every Ref member to `map.Remap` and every Event member
    //   to its `RemapForCopy`, so references into the copied tree point at the copies.
    // The default gives null. Instantiate refuses (logging the type) a tree in which a component gives
    // null or a component of another type, so a subclass without a copy of its own is caught instead
    // of being copied as its base.
    virtual std::shared_ptr<Component> CopyComponent() const { return nullptr; }
    virtual void RemapReferences(const CopyMap& /*map*/) {}

protected:
    Component() = default;
    // The copy belongs to no object yet and has no message handlers: those capture the original and
    // are registered again by the copy's own life phases.
    Component(const Component& other) : Object(other) {}

    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);
    void DestroyNow() override;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    std::map<std::string, std::function<void(const std::string&)>> messages_;
};

} // namespace engine
