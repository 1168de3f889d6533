#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The answer of a 2D ray cast; false when nothing was hit. Positions and distances in world units.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast's length

    explicit operator bool() const { return static_cast<bool>(collider); }
    Rigidbody2D* GetRigidbody() const;
    Transform* GetTransform() const;
};

} // namespace engine
