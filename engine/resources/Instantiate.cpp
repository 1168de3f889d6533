/*
 * Makes live objects from templates or from other live objects, under a parent or as roots. Both
 * ways build and place the tree between BeginBatch and EndBatch, so its components wake up only
 * when it is complete. A template runs its builder, while a live object goes through LiveCopy:
 * Prepare copies the components, Build makes the objects around them, and Copy remaps references
 * and sets the placement.
 */
#include "engine/resources/Instantiate.h"

#include "engine/core/CopyMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

#include <set>
#include <typeinfo>

namespace engine {

namespace detail {

// The copy of a live tree: first every component is asked for its copy, so that a tree with a
// component that cannot copy itself is refused before anything is made; then the objects are made
// inside a batch, the references remapped, and the copy placed before anyone wakes up.
struct LiveCopy {
    // One object of the tree with its copied components, not yet attached to anything. The
    // transform is held apart because CreateWith needs it to make the object.
    struct Node {
        const GameObject* original = nullptr;
        std::shared_ptr<Transform> transform;
        std::vector<std::pair<const Component*, std::shared_ptr<Component>>> components;
        std::vector<Node> children;
    };

    // The exact type must match: a class derived from a copyable one that does not override
    // CopyComponent would yield only its base part, and that counts as a refusal too.
    static std::shared_ptr<Component> CopyOne(const Component& original, std::set<std::string>& refused) {
        std::shared_ptr<Component> copy = original.CopyComponent();
        if (!copy || typeid(*copy) != typeid(original)) {
            refused.insert(DemangledName(typeid(original)));
            return nullptr;
        }
        return copy;
    }

    // Goes on after a refusal, so that one log line can name every type at fault; the set lists
    // each name once. Destroyed components and children are left out of the copy.
    static Node Prepare(const GameObject& original, std::set<std::string>& refused) {
        Node node;
        node.original = &original;
        node.transform = std::dynamic_pointer_cast<Transform>(CopyOne(*original.transform_, refused));
        for (const auto& component : original.components_) {
            if (component.get() == original.transform_ || component->IsDestroyed()) continue;
            node.components.emplace_back(component.get(), CopyOne(*component, refused));
        }
        for (const auto& child : original.children_)
            if (!child->IsDestroyed()) node.children.push_back(Prepare(*child, refused));
        return node;
    }

    // Makes the parent before its children and records each original with its copy in `map`.
    // `made` gathers the components whose references Copy remaps afterwards.
    static GameObject* Build(Node& node, GameObject* parent, CopyMap& map, std::vector<Component*>& made) {
        const GameObject& from = *node.original;
        GameObject* copy = GameObject::CreateWith(from.Name(), parent, node.transform);
        copy->activeSelf_ = from.activeSelf_;
        // Reads the parent's state, so the parent's own flag must already be set; the top-down
        // order sees to that.
        copy->activeInHierarchy_ = copy->activeSelf_ && copy->ParentActive();
        copy->layer_ = from.layer_;
        copy->tag_ = from.tag_;
        map.Add(&from, copy);
        map.Add(from.transform_, node.transform.get());
        made.push_back(node.transform.get());
        for (auto& [original, component] : node.components) {
            map.Add(original, component.get());
            made.push_back(component.get());
            copy->Attach(component);
        }
        for (auto& child : node.children) Build(child, copy, map, made);
        return copy;
    }

    static GameObject* Copy(const GameObject& original, Transform* parent, bool worldPositionStays) {
        std::set<std::string> refused;
        Node root = Prepare(original, refused);
        // Nothing has been built and no batch is open yet, so returning here leaves the scene as
        // it was.
        if (!refused.empty()) {
            std::string names;
            for (const auto& name : refused) names += (names.empty() ? "" : ", ") + name;
            Log::Error("Instantiate: " + original.Name() + " is not copied: " + names + " cannot copy itself");
            return nullptr;
        }
        const Transform* from = original.transform_;
        const Vector3 position = from->Position();
        const Quaternion rotation = from->Rotation();
        const Vector3 scale = from->LossyScale();

        Runtime::BeginBatch();
        CopyMap map;
        std::vector<Component*> made;
        GameObject* copy = Build(root, nullptr, map, made);
        copy->SetName(original.Name() + "(Clone)");
        // Waits until the whole tree is in the map, since a component may refer to an object that
        // is built after it.
        for (Component* component : made) component->RemapReferences(map);
        Transform* t = copy->GetTransform();
        const bool toParent = parent && !parent->IsDestroyed();
        // Done while the copy is still a root, where local scale equals world scale: an original
        // of local scale 3 under a parent of scale 2 gets 6. Skipped when the copy goes under a
        // parent with its local placement, which its copied transform already holds.
        if (!toParent || worldPositionStays) {
            t->SetPosition(position);
            t->SetRotation(rotation);
            t->SetLocalScale(scale);
        }
        // Comes after the world placement, which SetParent then preserves if `worldPositionStays`
        // is true.
        if (toParent) t->SetParent(parent, worldPositionStays);
        Runtime::EndBatch();
        return copy;
    }
};

}  // namespace detail

GameObject* Instantiate(const GameObjectTemplate& source, Transform* parent, bool worldPositionStays) {
    Runtime::BeginBatch();
    GameObject* root = BuildTemplate(source);
    // A destroyed parent is treated like none, so the copy stays a root.
    if (root && parent && !parent->IsDestroyed()) root->GetTransform()->SetParent(parent, worldPositionStays);
    // Reached for a failed build as well, so the batch is closed either way.
    Runtime::EndBatch();
    return root;
}

GameObject* Instantiate(const std::shared_ptr<GameObjectTemplate>& source, Transform* parent, bool worldPositionStays) {
    if (!source) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
    return Instantiate(*source, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    return detail::LiveCopy::Copy(*original, parent, worldPositionStays);
}

} // namespace engine
