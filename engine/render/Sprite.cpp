/*
 * Builds sprites and turns their pixel rectangles into texture coordinates. The three factories
 * fill the same public fields, which OuterUV and InnerUV read afresh on each call, so later
 * changes to rect, border or texture take effect at once. Without a usable texture both fall back
 * to coordinates over the whole placeholder art.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, std::string name) {
    auto sprite = std::make_shared<Sprite>(std::move(name));
    if (texture) sprite->rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       SpriteBorder border) {
    auto sprite = std::make_shared<Sprite>(texture ? texture->Name() : std::string("Sprite"));
    if (texture) {
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        // The lower corner is clamped first and then bounds the upper one, so the size cannot turn
        // negative. On a texture 100 wide, x from 80 to 130 becomes 80 to 100; from 150 to 180 it
        // becomes an empty rect at 100.
        const float x0 = std::clamp(rect.xMin(), 0.0f, w), y0 = std::clamp(rect.yMin(), 0.0f, h);
        const float x1 = std::clamp(rect.xMax(), x0, w), y1 = std::clamp(rect.yMax(), y0, h);
        rect = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // WorldSize divides by this, so zero and negative values are replaced.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::MakePlaceholder(std::string name) {
    auto sprite = std::make_shared<Sprite>(std::move(name));
    sprite->rect = Rect(0, 0, 100, 100);
    sprite->placeholder = true;
    return sprite;
}

Rect Sprite::OuterUV() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return Rect(0, 0, 1, 1);
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

Rect Sprite::InnerUV() const {
    // The art fills the whole square, so borders are taken relative to rect: width 100 with left
    // 20 and right 30 gives x 0.2 and width 0.5.
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        if (rect.width <= 0 || rect.height <= 0) return Rect(0, 0, 1, 1);
        return Rect(border.left / rect.width, border.bottom / rect.height,
                    std::max(0.0f, rect.width - border.left - border.right) / rect.width,
                    std::max(0.0f, rect.height - border.bottom - border.top) / rect.height);
    }
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    const float x0 = rect.x + border.left, y0 = rect.y + border.bottom;
    // Borders wider than the rect leave an inner part of size zero instead of a negative one.
    const float x1 = std::max(x0, rect.xMax() - border.right), y1 = std::max(y0, rect.yMax() - border.top);
    return Rect(x0 / w, y0 / h, (x1 - x0) / w, (y1 - y0) / h);
}

} // namespace engine
