/*
 * Doubles a graphic's triangle stream so that a moved, recoloured copy is drawn ahead of the
 * original. Setters mark the graphic dirty, and ModifyMesh then expands the mesh to a stream, lets
 * ApplyShadow rewrite it and loads it back.
 */
#include "engine/ui/Shadow.h"

#include <algorithm>

namespace engine {

void Shadow::SetEffectColor(Color color) {
    effectColor_ = color;
    MarkGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    effectDistance_ = {std::clamp(distance.x, -600.0f, 600.0f), std::clamp(distance.y, -600.0f, 600.0f)};
    MarkGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    useGraphicAlpha_ = use;
    MarkGraphicDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& stream, Color32 color, size_t start, size_t end, float x, float y) const {
    stream.reserve(stream.size() + (end - start));
    for (size_t i = start; i < end; ++i) {
        // The untouched vertex goes to the end and slot i becomes the shadow: six vertices grow to
        // twelve, 0-5 shadow and 6-11 original.
        UIVertex v = stream[i];
        stream.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        // Scales the effect's alpha by the vertex's own, so 128 over 128 gives 64.
        if (useGraphicAlpha_) c.a = static_cast<std::uint8_t>(c.a * stream[i].color.a / 255);
        v.color = c;
        stream[i] = v;
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ApplyShadow(stream, Color32::From(effectColor_), 0, stream.size(), effectDistance_.x, effectDistance_.y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace engine
