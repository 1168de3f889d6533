/*
 * Turns the sprite into one tinted quad in local space, with the pivot at the origin, and names
 * either its texture or its placeholder art. Without a sprite the mesh is left untouched.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::BuildMesh(RenderMesh& out) const {
    if (!sprite_) return;
    const Vector2 size = sprite_->WorldSize();
    // A sprite 2 units wide with pivot 0.5 spans -1 to 1.
    const float x0 = -sprite_->pivot.x * size.x, y0 = -sprite_->pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    Rect uv = sprite_->OuterUV();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Only the texture coordinates swap, so the picture is mirrored within the same rectangle,
    // even when the pivot is off centre.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    const Color32 c = Color32::From(color_);
    const RenderVertex bl{{x0, y0, 0}, c, {u0, v0}}, tl{{x0, y1, 0}, c, {u0, v1}};
    const RenderVertex tr{{x1, y1, 0}, c, {u1, v1}}, br{{x1, y0, 0}, c, {u1, v0}};
    out.triangles = {bl, tl, tr, tr, br, bl};
    if (sprite_->placeholder || !sprite_->texture) {
        out.placeholder = sprite_->Name();
        out.placeholderRect = Rect(x0, y0, size.x, size.y);
    } else {
        out.texture = sprite_->texture;
    }
}

} // namespace engine
