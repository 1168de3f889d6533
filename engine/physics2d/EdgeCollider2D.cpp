/*
 * Stores a line's points without the offset, which is added only when shapes are collected, so
 * changing it never alters them.
 */
#include "engine/physics2d/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

void EdgeCollider2D::CollectShapes(std::vector<LocalShape>& out) const {
    LocalShape chain{LocalShape::Kind::Chain, {}, 0};
    for (Vector2 p : points_) chain.points.push_back(p + Offset());
    out.push_back(std::move(chain));
}

// OverlapPoint is therefore false even exactly on the line.
bool EdgeCollider2D::ContainsLocalPoint(Vector2) const { return false; }

} // namespace engine
