#pragma once
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

// A texture (a Texture2D or a RenderTexture) over the rectangle, showing the part of it that the
// uv rect names (0..1, v up; larger than 1 repeats only as far as the texture's clamping allows).
class RawImage : public Graphic {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<RawImage>(*this); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv);
    // The rectangle sized to the texture's pixels times the uv rect (in canvas units).
    void SetNativeSize();

    std::shared_ptr<const Texture> MainTexture() const override { return texture_; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace engine
