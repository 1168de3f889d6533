#pragma once
#include "engine/core/Object.h"

#include <functional>
#include <map>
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

protected:
    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);
    void DestroyNow() override;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    std::map<std::string, std::function<void(const std::string&)>> messages_;
};

} // namespace engine
