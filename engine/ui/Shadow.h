#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

#include <vector>

namespace engine {

// A copy of the graphic's triangles moved by the effect distance, in the effect colour, drawn
// behind it: the copy takes the original's place in the stream and the original follows it.
class Shadow : public BaseMeshEffect {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Shadow>(*this); }
    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color color);
    Vector2 EffectDistance() const { return effectDistance_; }
    // Kept within +-600 units on each axis.
    void SetEffectDistance(Vector2 distance);
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(VertexHelper& vh) override;

protected:
    // Appends a copy of vertices [start, end) and turns the originals into the shadow.
    void ApplyShadow(std::vector<UIVertex>& stream, Color32 color, size_t start, size_t end, float x, float y) const;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

} // namespace engine
