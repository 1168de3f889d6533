/*
 * Builds scene objects, carries the active state down the tree, attaches components, and tears
 * objects down. An object is owned by the shared pointer in its parent's children_ or its scene's
 * roots_; parent_ and scene_ are plain back pointers that must change together with those lists.
 * activeInHierarchy_ is a cached result, refreshed from parent to child. Component callbacks can
 * change the lists being walked, so the loops that run them work on copies.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/CoreState.h"
#include "engine/core/detail/Lifecycle.h"

#include <algorithm>

namespace engine {
using detail::Lifecycle;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return CreateWith(std::move(name), parent, std::make_shared<Transform>());
}

GameObject* GameObject::CreateWith(std::string name, GameObject* parent, std::shared_ptr<Transform> transform) {
    auto object = std::make_shared<GameObject>();
    GameObject* raw = object.get();
    raw->SetName(std::move(name));
    // A destroyed parent counts as none: the new object becomes a root of the active scene.
    if (parent && !parent->IsDestroyed()) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = detail::ActiveScene();
        raw->scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    raw->transform_ = transform.get();
    raw->Attach(std::move(transform));
    // Set directly, not through UpdateActiveInHierarchy: the object has just its transform and no
    // children yet, so there is nobody to notify.
    raw->activeInHierarchy_ = raw->activeSelf_ && raw->ParentActive();
    return raw;
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> replacement) {
    Transform* old = transform_;
    Vector3 position = old->LocalPosition();
    replacement->gameObject_ = this;
    replacement->SetLocalRotation(old->LocalRotation());
    replacement->SetLocalScale(old->LocalScale());
    for (auto& c : components_)
        if (c.get() == old) {
            std::shared_ptr<Component> previous = c;
            // Takes over the old transform's slot, so the component order stays as it was. The
            // pointer is copied, not moved, because it is used again below.
            c = replacement;
            previous->MarkDestroyed();
            // Kept in the retired list so that plain pointers to the old transform do not dangle
            // at once.
            detail::State().retired.push_back(std::move(previous));
            break;
        }
    transform_ = replacement.get();
    replacement->SetLocalPosition(position);
    ComponentsChanged();
}

// Only a root carries scene_, hence the climb. The result is null for an object that DestroyNow
// has detached.
Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// Reads the parent's cached flag, so a parent must be updated before its children. A root counts
// as active only while its scene is loaded.
bool GameObject::ParentActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->IsLoaded();
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed()) return;
    // Stored even under an inactive parent, where it takes effect once the parent becomes active.
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    bool now = activeSelf_ && ParentActive() && !IsDestroyed();
    // With no change here nothing below can change either, so the walk ends.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    auto components = components_;  // callbacks may add or remove components
    for (const auto& c : components) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        // A component still waiting for its batch setup is left to that setup, which Attach
        // queued.
        if (!b || b->IsDestroyed() || Lifecycle::PendingBatch(b)) continue;
        if (now) {
            if (!activeInHierarchy_) break;  // an earlier callback deactivated us again
            Lifecycle::Activate(b);
        } else {
            Runtime::StopCoroutinesOf(b);
            Lifecycle::Deactivate(b);
        }
    }
    // The copy also keeps the children alive during callbacks; one that was destroyed or moved to
    // another parent meanwhile is skipped.
    auto children = children_;
    for (const auto& child : children)
        if (!child->IsDestroyed() && child->parent_ == this) child->UpdateActiveInHierarchy();
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    // Listed before activation, so that a callback run by Activate already finds the component on
    // its object.
    components_.push_back(component);
    ComponentsChanged();
    auto behaviour = std::dynamic_pointer_cast<Behaviour>(component);
    if (!behaviour) return;
    Runtime::Register(behaviour);
    if (Runtime::InBatch()) {
        // In a batch, activation is put off; the flag keeps UpdateActiveInHierarchy from
        // activating the component early.
        Lifecycle::SetPendingBatch(behaviour.get(), true);
        Runtime::QueueBatchSetup(behaviour.get());
        return;
    }
    if (activeInHierarchy_) Lifecycle::Activate(behaviour.get());
}

void GameObject::RemoveComponent(Component* component) {
    std::erase_if(components_, [component](const auto& c) { return c.get() == component; });
    ComponentsChanged();
}

bool GameObject::SendMessage(const std::string& method, const std::string& argument) {
    bool handled = false;
    auto components = components_;
    // The walk goes on after a component has handled the message, and skips those an earlier
    // handler destroyed.
    for (const auto& c : components)
        if (!c->IsDestroyed() && c->ReceiveMessage(method, argument)) handled = true;
    return handled;
}

void GameObject::DestroyNow() {
    if (IsDestroyed()) return;
    // Leaving the owner's list below may drop the last other reference while this method still
    // runs.
    auto keepAlive = shared_from_this();
    // Disable the whole tree first (OnDisable), then tear down children, then our components.
    if (activeInHierarchy_) {
        activeSelf_ = false;
        UpdateActiveInHierarchy();
    }
    auto children = children_;
    // Each child erases itself from children_ as it goes, which would upset a walk over the list
    // itself.
    for (const auto& child : children) child->DestroyNow();
    auto components = components_;
    // Last added goes first. The transform is passed over, so it is still in place while the
    // others are torn down.
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        if (dynamic_cast<Transform*>(it->get())) continue;
        Object::DestroyImmediate(it->get());
    }
    MarkDestroyed();
    if (parent_) {
        std::erase_if(parent_->children_, [this](const auto& c) { return c.get() == this; });
        parent_ = nullptr;
    } else if (scene_) {
        std::erase_if(scene_->roots_, [this](const auto& c) { return c.get() == this; });
        scene_ = nullptr;
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& state = detail::State();
    std::vector<Scene*> scenes;
    if (state.activeScene) scenes.push_back(state.activeScene.get());
    if (state.keptScene) scenes.push_back(state.keptScene.get());
    if (nameOrPath.find('/') != std::string_view::npos) {
        // "/Global/UICamera" and "Global/UICamera" both give root "Global" and rest "UICamera";
        // "/Global" leaves the rest empty and means the root itself.
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        auto slash = nameOrPath.find('/');
        std::string_view rootName = nameOrPath.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        for (Scene* scene : scenes)
            for (const auto& root : scene->roots_) {
                if (root->IsDestroyed() || root->Name() != rootName) continue;
                Transform* found = rest.empty() ? root->GetTransform() : root->GetTransform()->Find(rest);
                // An inactive match does not end the search: another root of the same name may
                // still lead to an active one.
                if (found && found->GetGameObject()->ActiveInHierarchy()) return found->GetGameObject();
            }
        return nullptr;
    }
    std::function<GameObject*(GameObject*)> search = [&](GameObject* o) -> GameObject* {
        // An inactive object hides its whole subtree, whose members cannot be active either.
        if (o->IsDestroyed() || !o->ActiveInHierarchy()) return nullptr;
        if (o->Name() == nameOrPath) return o;
        for (const auto& child : o->children_)
            if (auto* hit = search(child.get())) return hit;
        return nullptr;
    };
    for (Scene* scene : scenes)
        for (const auto& root : scene->roots_)
            if (auto* hit = search(root.get())) return hit;
    return nullptr;
}

} // namespace engine
