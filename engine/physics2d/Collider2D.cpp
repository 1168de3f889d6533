/*
 * Links a collider to the shared PhysicsWorld. Setters only store values and flag a change,
 * leaving fixtures to the world, while enabling, disabling and destroying are passed on at once.
 * Point tests bypass the world: they go through the transform to the subclass's
 * ContainsLocalPoint.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/detail/PhysicsWorld.h"

namespace engine {
using detail::PhysicsWorld;

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    // Setting the same value again must not flag the world as changed.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    PhysicsWorld::Get().MarkChanged();
}

void Collider2D::MarkShapeChanged() {
    shapeChanged_ = true;
    PhysicsWorld::Get().MarkChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) { material_ = std::move(material); }

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // The world's binding comes first; the parent search answers while there is none.
    if (Rigidbody2D* rb = attached_.Get()) return rb;
    return GetGameObject() ? GetGameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsActiveAndEnabled()) return false;
    // The object's own z keeps the point in its plane.
    Vector3 local = GetTransform()->InverseTransformPoint({worldPoint.x, worldPoint.y, GetTransform()->Position().z});
    return ContainsLocalPoint({local.x, local.y});
}

bool Collider2D::IsTouching(const Collider2D* other) const { return PhysicsWorld::Get().IsTouching(this, other); }

void Collider2D::OnEnable() { PhysicsWorld::Get().EnableCollider(this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().DisableCollider(this); }

void Collider2D::DestroyNow() {
    if (Object::IsDestroyed()) return;
    // Keeps `this` valid for RemoveCollider should the base call release the last other owner.
    auto keepAlive = shared_from_this();
    Behaviour::DestroyNow();
    PhysicsWorld::Get().RemoveCollider(this);
}

} // namespace engine
