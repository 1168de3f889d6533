/*
 * Keeps a rectangle's size and turns it, with the offset, into a four-corner polygon for the world
 * and a point test.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    MarkShapeChanged();
}

void BoxCollider2D::CollectShapes(std::vector<LocalShape>& out) const {
    const Vector2 c = Offset();
    const float hx = size_.x / 2, hy = size_.y / 2;
    // Counter-clockwise from bottom left: offset (1, 0) and size (2, 4) give (0, -2), (2, -2), (2,
    // 2), (0, 2).
    out.push_back({LocalShape::Kind::Polygon, {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}}, 0});
}

bool BoxCollider2D::ContainsLocalPoint(Vector2 local) const {
    Vector2 d = local - Offset();
    return std::fabs(d.x) <= size_.x / 2 && std::fabs(d.y) <= size_.y / 2;
}

} // namespace engine
