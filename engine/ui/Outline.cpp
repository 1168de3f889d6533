/*
 * Builds an outline by running the shadow pass four times over one growing vertex stream, then
 * swaps the result into the mesh.
 */
#include "engine/ui/Outline.h"

namespace engine {

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActiveAndEnabled()) return;
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const Color32 color = Color32::From(EffectColor());
    const Vector2 d = EffectDistance();
    // Each pass shadows the copy of the original that the previous pass appended.
    size_t start = 0, end = stream.size();
    ApplyShadow(stream, color, start, end, d.x, d.y);
    // With 6 vertices at the start the passes cover 0..6, 6..12, 12..18 and 18..24.
    start = end;
    end = stream.size();
    ApplyShadow(stream, color, start, end, d.x, -d.y);
    start = end;
    end = stream.size();
    ApplyShadow(stream, color, start, end, -d.x, d.y);
    start = end;
    end = stream.size();
    ApplyShadow(stream, color, start, end, -d.x, -d.y);
    // The stream already holds the original vertices, so without the clear they would be drawn
    // twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace engine
