#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

// Stand-in: a world sprite's data only (which sprite, which tint). The renderer's drawing of world
// sprites replaces this class in place; keep the sprite's ownership here (templates hand it out).
class SpriteRenderer : public Component {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
};

} // namespace engine
