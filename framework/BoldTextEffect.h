#pragma once
#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"

#include <cstdint>

namespace fw {

// Thickens the characters between each "<b>" and "</b>" of its text with shifted copies in
// effectColor: one pass one unit right, then Strength passes one unit left, each pass keeping an
// unchanged copy of the vertices at the end of the stream. Only the pairs from startBIndex up to
// (not including) endBIndex count. Works on the text's vertex stream, six vertices per raw
// character, tags included.
class BoldTextEffect : public engine::BaseMeshEffect {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<BoldTextEffect>(*this); }
    std::int32_t Strength = 5;
    std::int32_t startBIndex = 0;
    std::int32_t endBIndex = 999;
    engine::Color effectColor = engine::Color::white();

    void ModifyMesh(engine::VertexHelper& vh) override;
};

} // namespace fw
