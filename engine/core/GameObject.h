#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;
namespace detail { struct LiveCopy; }

// A scene object: a name, an active flag, a layer, a transform and components. Its scene (for a
// root object) or its parent owns it; game code never deletes one, it calls Destroy.
class GameObject : public Object {
public:
    GameObject() = default;
    // Only Instantiate copies a scene object, with its whole tree.
    GameObject(const GameObject&) = delete;

    // A new, active object under `parent`, or a root object of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The same with a transform of type T (a RectTransform for UI objects).
    template <class T>
    static GameObject* Create(std::string name, GameObject* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, T>, "Create<T> takes the transform's type");
        return CreateWith(std::move(name), parent, std::make_shared<T>());
    }

    // The first active object with that name in the loaded scenes; a name with "/" is a path
    // from a root object ("Global/UICamera").
    static GameObject* Find(std::string_view nameOrPath);

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // A component that names a `RequiredTransform` type (UI components need a RectTransform) first
    // upgrades the object's transform, as does adding a transform type itself; the transform keeps
    // its local position, rotation and scale, and the old one counts as destroyed.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* existing = dynamic_cast<T*>(transform_)) return existing;
            auto replacement = std::make_shared<T>(std::forward<Args>(args)...);
            T* raw = replacement.get();
            ReplaceTransform(std::move(replacement));
            return raw;
        } else {
            if constexpr (requires { typename T::RequiredTransform; }) {
                if (!dynamic_cast<typename T::RequiredTransform*>(transform_))
                    ReplaceTransform(std::make_shared<typename T::RequiredTransform>());
            }
            return AttachNew<T>(std::forward<Args>(args)...);
        }
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first; inactive objects only on request.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then each parent up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }

    // Every component, in the order they were added.
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    // A stamp that changes whenever a component is added to or taken from this object, so that what
    // is learnt from its components can be kept until then. Stamps only grow, across every object.
    std::uint64_t ComponentsStamp() const { return componentsStamp_; }
    // The stamp of the latest change to any object's components.
    static std::uint64_t LatestComponentsStamp() { return componentsCounter_; }

    // Hierarchy (also reachable through Transform).
    GameObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& Children() const { return children_; }

    // Calls the handler named `method` on every component that registered one; false when none did.
    bool SendMessage(const std::string& method, const std::string& argument = {});

    bool IsDestroyed() const override { return Object::IsDestroyed(); }

protected:
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class Component;
    friend class Object;
    friend struct detail::LiveCopy;

    static GameObject* CreateWith(std::string name, GameObject* parent, std::shared_ptr<Transform> transform);
    void ReplaceTransform(std::shared_ptr<Transform> replacement);
    template <class T, class... Args>
    T* AttachNew(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    void Attach(std::shared_ptr<Component> component);
    void RemoveComponent(Component* component);
    void UpdateActiveInHierarchy();
    bool ParentActive() const;
    void SetParentInternal(GameObject* parent, int index);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    std::vector<std::shared_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // the scene of the root object, for roots only
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    std::uint64_t componentsStamp_ = 0;

    void ComponentsChanged() { componentsStamp_ = ++componentsCounter_; }
    // Grows for the whole run and is never reset: a stamp of an earlier test can never come back.
    static inline std::uint64_t componentsCounter_ = 0;
};

template <class T> T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

} // namespace engine
