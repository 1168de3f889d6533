/*
 * Draws a texture as one quad over the rectangle, and asks for new vertices when the texture or uv
 * rect is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!texture_ || !rt) return;
    // Equal anchors span nothing, so the size delta becomes the whole size: a 256 pixel wide
    // texture with uv width 0.5 gives 128.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = Color32::From(GetColor());
    const Rect& uv = uvRect_;
    // The corners go round from bottom-left by way of top-left, each paired with the matching uv
    // corner.
    UIVertex quad[4] = {{{r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()}},
                        {{r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()}},
                        {{r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()}},
                        {{r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()}}};
    vh.AddUIVertexQuad(quad);
}

} // namespace engine
