/*
 * Answers queries about a contact or a ray hit by resolving the stored collider reference on each
 * call. Bodies, objects and transforms are reached through that collider rather than stored, so
 * they reflect its present state and become null with it.
 */
#include "engine/physics2d/Collision2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

Collision2D::Collision2D(Ref<Collider2D> collider, Ref<Collider2D> otherCollider, std::vector<ContactPoint2D> contacts,
                         Vector2 relativeVelocity)
    : collider_(std::move(collider)), otherCollider_(std::move(otherCollider)), contacts_(std::move(contacts)),
      relativeVelocity_(relativeVelocity) {}

Collider2D* Collision2D::Collider() const { return collider_.Get(); }
Collider2D* Collision2D::OtherCollider() const { return otherCollider_.Get(); }

// Null has two meanings here: the collider is gone, or it lives but has no body. Collider() tells
// them apart.
Rigidbody2D* Collision2D::Rigidbody() const {
    Collider2D* c = collider_.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

// This is the collider's own object, which may be a child of the one holding the body.
GameObject* Collision2D::GetGameObject() const {
    Collider2D* c = collider_.Get();
    return c ? c->GetGameObject() : nullptr;
}

Rigidbody2D* Collision2D::OtherRigidbody() const {
    Collider2D* c = otherCollider_.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

Rigidbody2D* RaycastHit2D::GetRigidbody() const {
    Collider2D* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::GetTransform() const {
    Collider2D* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

} // namespace engine
