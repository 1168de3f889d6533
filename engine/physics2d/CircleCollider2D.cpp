/*
 * Supplies a circle's shape and point test, both from the same offset and radius.
 */
#include "engine/physics2d/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    // Without this clamp, squaring in ContainsLocalPoint would make -2 act as 2.
    radius_ = radius < 0 ? 0 : radius;
    MarkShapeChanged();
}

void CircleCollider2D::CollectShapes(std::vector<LocalShape>& out) const {
    out.push_back({LocalShape::Kind::Circle, {Offset()}, radius_});
}

bool CircleCollider2D::ContainsLocalPoint(Vector2 local) const {
    return (local - Offset()).SqrMagnitude() <= radius_ * radius_;
}

} // namespace engine
