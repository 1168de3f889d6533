#pragma once
#include "engine/ui/BaseMeshEffect.h"

namespace fw {

// Letter spacing: moves each character of every line by Spacing units per place, so left-aligned
// lines grow to the right, centred lines to both sides around their middle and right-aligned
// lines to the left with the last character in place. Needs the Text on its object.
class TextSpacing : public engine::BaseMeshEffect {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<TextSpacing>(*this); }
    float Spacing = 1.0f;

    void ModifyMesh(engine::VertexHelper& vh) override;
};

} // namespace fw
