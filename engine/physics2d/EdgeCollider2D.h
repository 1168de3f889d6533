#pragma once
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

// An open line of edges through `points` (local units, offset added), such as the walls of a jar.
// Points closer together than the simulation can tell apart are merged; fewer than two distinct
// points give no edge (and a warning).
class EdgeCollider2D : public Collider2D {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<EdgeCollider2D>(*this); }
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    int PointCount() const { return static_cast<int>(points_.size()); }
    int EdgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

protected:
    void CollectShapes(std::vector<LocalShape>& out) const override;
    bool ContainsLocalPoint(Vector2 local) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace engine
