#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// A texture a camera renders into (Camera::SetTargetTexture, Camera::Render). Its pixels are those
// of the last render; Texture2D::ReadPixels reads the active render texture when one is set.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);

    int Depth() const { return depth_; }
    int AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples) { antiAliasing_ = samples < 1 ? 1 : samples; }
    bool Create() { return Width() > 0 && Height() > 0; }
    bool IsCreated() const { return Width() > 0 && Height() > 0; }
    void Release() {}

    // The render texture ReadPixels reads; null means the screen.
    static std::shared_ptr<RenderTexture> Active() { return active_.Lock(); }
    static void SetActive(const std::shared_ptr<RenderTexture>& texture) { active_ = Ref<RenderTexture>(texture); }

    // For the renderer: the frame it has just drawn into this texture, top row first as surfaces
    // store it (`pitch` bytes a row, RGBA).
    void StoreFrame(const std::uint8_t* topDownRgba, int pitch);

private:
    int depth_;
    int antiAliasing_ = 1;
    static inline Ref<RenderTexture> active_;
};

} // namespace engine
