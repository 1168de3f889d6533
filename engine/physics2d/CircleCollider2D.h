#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle around the offset. The radius is in local units and grows with the larger of the
// object's x and y scale. The default, 0.5 units, is half a metre.
class CircleCollider2D : public Collider2D {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<CircleCollider2D>(*this); }
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void CollectShapes(std::vector<LocalShape>& out) const override;
    bool ContainsLocalPoint(Vector2 local) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
