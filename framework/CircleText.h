#pragma once
#include "engine/ui/BaseMeshEffect.h"

#include <cstdint>

namespace fw {

// Bends a text that runs along x onto a circle of `radius` around the graphic's origin: a
// character at x sits at the angle pi/2 - x * spaceCoff / radius, turned to follow the circle, so
// the middle of the text is at the top.
class CircleText : public engine::BaseMeshEffect {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<CircleText>(*this); }
    std::int32_t radius = 100;
    float spaceCoff = 1.0f;

    void ModifyMesh(engine::VertexHelper& vh) override;
};

} // namespace fw
