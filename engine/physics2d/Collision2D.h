#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One point of a 2D contact, in world units. The normal points from the other collider toward the
// collider that receives the message.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0;
};

// What a 2D collision message tells its receiver. It holds Refs, so it may be kept past the call:
// the accessors answer null once the party they name is destroyed.
class Collision2D {
public:
    Collision2D() = default;
    Collision2D(Ref<Collider2D> collider, Ref<Collider2D> otherCollider, std::vector<ContactPoint2D> contacts,
                Vector2 relativeVelocity);

    // The other party of the contact.
    Collider2D* Collider() const;
    Rigidbody2D* Rigidbody() const;
    GameObject* GetGameObject() const;
    // The receiver's own collider and body.
    Collider2D* OtherCollider() const;
    Rigidbody2D* OtherRigidbody() const;

    const std::vector<ContactPoint2D>& Contacts() const { return contacts_; }
    int ContactCount() const { return static_cast<int>(contacts_.size()); }
    // The receiver's velocity relative to the other party, in world units per second.
    Vector2 RelativeVelocity() const { return relativeVelocity_; }

private:
    Ref<Collider2D> collider_;
    Ref<Collider2D> otherCollider_;
    std::vector<ContactPoint2D> contacts_;
    Vector2 relativeVelocity_;
};

} // namespace engine
