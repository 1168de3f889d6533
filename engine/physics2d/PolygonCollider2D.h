#pragma once
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace engine {

// One or more closed outlines (local units, offset added); concave outlines are cut into triangles
// for the simulation. A point is inside when it is inside an odd number of outlines, so a second
// outline inside the first makes a hole for OverlapPoint (the simulation fills every outline).
// The default outline is a pentagon of radius 0.5 units.
class PolygonCollider2D : public Collider2D {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<PolygonCollider2D>(*this); }
    PolygonCollider2D();

    int PathCount() const { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    // The first outline.
    const std::vector<Vector2>& Points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points);

protected:
    void CollectShapes(std::vector<LocalShape>& out) const override;
    bool ContainsLocalPoint(Vector2 local) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

} // namespace engine
