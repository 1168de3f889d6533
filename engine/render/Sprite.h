#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

// Borders of a sliced sprite in pixels, kept unscaled when the sprite is stretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A picture to draw: a rectangle of a texture with its pivot and scale. A placeholder sprite has no
// texture; the renderer draws legible placeholder art from its name, so keep the name meaningful.
class Sprite : public Asset {
public:
    explicit Sprite(std::string name) : Asset(std::move(name)) {}

    // The whole texture, pivot in the centre, 100 pixels per world unit.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, std::string name);
    // A part of a texture; `pivot` normalised within `rect`. A rect outside the texture is clipped to it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, SpriteBorder border = {});
    // 100 x 100 pixels (one world unit) until the renderer sizes it.
    static std::shared_ptr<Sprite> MakePlaceholder(std::string name);

    // Texture coordinates (0..1, v up) of the rect, and of the rect inside the border. Placeholders
    // span the whole 0..1 square of their art.
    Rect OuterUV() const;
    Rect InnerUV() const;
    // The size in world units (rect size / pixels per unit).
    Vector2 WorldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    std::shared_ptr<Texture2D> texture;  // null for a placeholder
    Rect rect;                           // in texture pixels, origin bottom-left
    Vector2 pivot{0.5f, 0.5f};           // normalised within rect: (0, 0) bottom-left, (1, 1) top-right
    float pixelsPerUnit = 100;
    SpriteBorder border;
    bool placeholder = false;
};

template <>
struct AssetKindOf<Sprite> { static constexpr AssetKind value = AssetKind::Sprite; };

} // namespace engine
