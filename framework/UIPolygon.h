#pragma once
#include "engine/core/Ref.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/ui/Image.h"

namespace fw {

// An invisible touch area shaped like the 2D polygon collider on its object: it draws nothing and
// takes a pointer only where the pointer's point, on the view's plane, lies inside the polygon.
class UIPolygon : public engine::Image {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<UIPolygon>(*this); }
    void RemapReferences(const engine::CopyMap& map) override { map.Remap(polygon_); }
    bool Raycast(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }

private:
    mutable engine::Ref<engine::PolygonCollider2D> polygon_;
};

} // namespace fw
