#pragma once
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

#include <memory>

namespace engine {

// A sprite in the world: drawn at the sprite's world size (pixels / pixels per unit) around its
// pivot, tinted and optionally mirrored. Templates hand out its sprite, so it owns the sprite.
class SpriteRenderer : public WorldRenderer {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<SpriteRenderer>(*this); }
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }

    void BuildMesh(RenderMesh& out) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace engine
