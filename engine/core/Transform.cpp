/*
 * Works out where a transform sits in the world by walking its parent chain, and stores
 * world-space writes by first converting them into the parent's space. Reads go up the chain by
 * recursion through Parent(), which asks the owning GameObject, so the hierarchy itself lives in
 * the objects' children_ and the scene's roots_ lists. SetParent and SetSiblingIndex edit those
 * lists. ParentSpace is a flattened copy of one parent's chain for placing many siblings, and is
 * usable only while the change stamps behind it stand still.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// Divides per component and gives 0 where the divisor is 0, so an axis scaled to nothing does not
// put infinities or NaN into stored local values: (6, 5, 3) by (2, 0, 1) gives (3, 0, 3).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto div = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject()->Parent();
    return p ? p->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale first, then rotation, then position; InverseTransformPoint undoes them in the opposite
    // order. With scale 2, no rotation and position (5, 0, 0), the local point (1, 0, 0) becomes
    // (7, 0, 0) in the parent.
    Vector3 inParent = LocalPosition() + localRotation_ * Vector3::Scale(localScale_, local);
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = Parent();
    // The recursion undoes the ancestors before this level, so the root's placement is removed
    // first and our own last.
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - LocalPosition()), localScale_);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(LocalPosition(), localRotation_, localScale_);
    Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::TransformVector(Vector3 local) const {
    // Subtracting the image of the origin cancels every position in the chain and leaves rotation
    // and scale.
    return TransformPoint(local) - TransformPoint(Vector3::zero());
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    // The local position is already expressed in the parent's space, so this object's own rotation
    // and scale play no part.
    return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = Parent();
    // Solves parent * local = world for local. Normalizing keeps rounding errors from building up
    // in the stored quaternion.
    localRotation_ = (parent ? Quaternion::Inverse(parent->Rotation()) * world : world).Normalized();
    MarkChanged();
}

Transform::ParentSpace::ParentSpace(const Transform* parent) : parent_(parent) {
    if (!parent) return;
    stamp_ = parent->ChangeStamp();
    // Collected from the parent up to the root, as that is the only direction the links offer,
    // then reversed below because a world point must pass through the root's inverse first.
    for (const Transform* t = parent; t; t = t->Parent()) {
        const Quaternion inverse = Quaternion::Inverse(t->localRotation_);
        // The comparisons are exact on purpose: a level that is off by the smallest amount takes
        // the full path, so the shortcut cannot change a result.
        const bool plain = inverse.x == 0 && inverse.y == 0 && inverse.z == 0 && inverse.w == 1 &&
                           t->localScale_.x == 1 && t->localScale_.y == 1 && t->localScale_.z == 1;
        levels_.push_back({t->LocalPosition(), inverse, t->localScale_, plain});
    }
    std::reverse(levels_.begin(), levels_.end());
    inverseRotation_ = Quaternion::Inverse(parent->Rotation());
    childRect_ = parent->ChildRect();
}

// The steps of InverseTransformPoint's walk up the chain, in the order that walk applies them.
Vector3 Transform::ParentSpace::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    for (const Level& level : levels_)
        // Unturned and unscaled, the rotation and the division give back their operand.
        p = level.plain ? p - level.position : SafeDivide(level.inverseRotation * (p - level.position), level.scale);
    return p;
}

void Transform::SetPositionIn(const ParentSpace& space, Vector3 world) {
    // Without a parent there are no levels to undo, and world and local values coincide, so the
    // ordinary setter does the work.
    if (!space.parent_) return SetPosition(world);
    SetLocalPositionIn(space, space.InverseTransformPoint(world));
}

void Transform::SetRotationIn(const ParentSpace& space, Quaternion world) {
    if (!space.parent_) return SetRotation(world);
    localRotation_ = (space.inverseRotation_ * world).Normalized();
    MarkChanged();
}

// Takes the largest stamp on the path to the root: own 5, parent 9, grandparent 3 gives 9. Since
// all transforms draw from one growing counter, a new write anywhere on the path exceeds every
// stamp seen before. A transform without a GameObject reports just its own.
std::uint64_t Transform::ChangeStamp() const {
    std::uint64_t latest = changeStamp_;
    for (const GameObject* o = GetGameObject() ? GetGameObject()->Parent() : nullptr; o; o = o->Parent())
        if (const Transform* t = o->GetTransform()) latest = std::max(latest, t->changeStamp_);
    return latest;
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    // Multiplies component by component up the chain: a parent's (2, 2, 2) with a local (3, 1, 1)
    // gives (6, 2, 2).
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself. SetParent relies on
    // that to refuse an object as its own parent. A null argument gives false.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = GetGameObject();
    // Accepting such a parent would close a loop in the chain, and the walks that stop at a null
    // parent would never end.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Transform.SetParent: " + self->Name() + " cannot become a child of its own descendant");
        return;
    }
    if (parent == Parent()) return;
    // The world values and the scene must be read before the move, while the old parent chain
    // still defines them.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    Scene* scene = self->GetScene();

    // Take our owner out of the old container and into the new one.
    std::shared_ptr<GameObject> owned;
    auto take = [&](std::vector<std::shared_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [self](const auto& o) { return o.get() == self; });
        if (it == list.end()) return;
        // The copied shared_ptr keeps the object, and with it this transform, alive while it is in
        // neither list.
        owned = *it;
        list.erase(it);
    };
    if (GameObject* old = self->Parent()) take(old->children_);
    else if (self->scene_) take(self->scene_->roots_);
    // The owner was in no list, so nothing has been altered yet and the call can leave without
    // effect.
    if (!owned) return;

    if (parent) {
        self->parent_ = parent->GetGameObject();
        // Only roots hold a scene pointer. The sibling methods test parent_ first and fall back to
        // scene_ for roots, so both fields must change together with the lists.
        self->scene_ = nullptr;
        parent->GetGameObject()->children_.push_back(std::move(owned));
    } else {
        self->parent_ = nullptr;
        self->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        // These setters now convert through the new parent, which is why they run after the
        // relinking.
        SetPosition(position);
        SetRotation(rotation);
        Transform* p = Parent();
        // Chosen so that LossyScale gives the old value again: world scale 6 under a parent of
        // scale 2 stores 3. An axis on which the new parent has scale 0 cannot be restored and
        // becomes 0.
        localScale_ = p ? SafeDivide(scale, p->LossyScale()) : scale;
    }
    // Needed even when the local values were left alone, because the same local values under
    // another parent mean another world placement.
    MarkChanged();
    OnParentChanged();
    self->UpdateActiveInHierarchy();
}

int Transform::ChildCount() const { return static_cast<int>(GetGameObject()->children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject()->children_;
    // An index out of range is answered with null, so callers can probe without checking
    // ChildCount first.
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->GetTransform();
}

int Transform::GetSiblingIndex() const {
    GameObject* self = GetGameObject();
    const auto& list = self->parent_ ? self->parent_->children_ : self->scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = GetGameObject();
    auto& list = self->parent_ ? self->parent_->children_ : self->scene_->roots_;
    int current = GetSiblingIndex();
    // Out-of-range indices are pulled to the nearest end; the list holds at least this object, so
    // the upper bound is not negative.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    auto owned = list[current];
    // The insertion index refers to the list after removal, which makes it the final position:
    // moving A to 2 in A B C D leaves B C D, then B C A D.
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    GameObject* self = GetGameObject();
    const auto& list = self->parent_ ? self->parent_->children_ : self->scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Each round consumes one name: "Panel/PlayBtn" looks up "Panel", then "PlayBtn" below it. An
    // empty path returns this transform. The first live child with a matching name is taken and
    // the search does not back up, so a later sibling of the same name is not tried if the rest of
    // the path fails.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->GetGameObject()->children_)
            if (!child->IsDestroyed() && child->Name() == name) { next = child->GetTransform(); break; }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

} // namespace engine
