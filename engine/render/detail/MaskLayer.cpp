// Mask layers: the children of a masking object are drawn into a layer of their own, the mask's
// graphic into a shape layer, and only what the shape covers comes back onto the surface.
#include "engine/render/detail/RenderState.h"

namespace engine::detail {
namespace {

struct OpenMask {
    PixelBox box;
    SDL_Texture* outerTarget = nullptr;
    std::vector<Uint8> content;
};

std::vector<OpenMask>& OpenMasks() {
    static std::vector<OpenMask> masks;
    return masks;
}

void ClearBox(SDL_Texture* target, const SDL_Rect& box) {
    auto& s = SurfaceState();
    SetTarget(target);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    SDL_RenderSetClipRect(s.renderer, &box);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(s.renderer, &box);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
}

std::vector<Uint8> ReadBox(const SDL_Rect& box) {
    std::vector<Uint8> pixels(static_cast<size_t>(box.w) * box.h * 4);
    SDL_RenderReadPixels(SurfaceState().renderer, &box, SDL_PIXELFORMAT_RGBA32, pixels.data(), box.w * 4);
    return pixels;
}

}  // namespace

bool BeginMask(const PixelBox& box) {
    auto& s = SurfaceState();
    if (box.Empty()) return false;
    Flush();
    const size_t level = static_cast<size_t>(s.maskDepth);
    SDL_Texture* layer = TargetOf(s.layers, level, s.targetWidth, s.targetHeight);
    SDL_Texture* stencil = TargetOf(s.stencils, level, s.targetWidth, s.targetHeight);
    if (!layer || !stencil) return false;
    OpenMasks().push_back({box, CurrentTarget(), {}});
    ++s.maskDepth;
    ClearBox(layer, ToSdl(box));
    return true;
}

void BeginMaskShape() {
    auto& s = SurfaceState();
    auto& mask = OpenMasks().back();
    Flush();
    const SDL_Rect box = ToSdl(mask.box);
    mask.content = ReadBox(box);
    ClearBox(s.stencils[static_cast<size_t>(s.maskDepth - 1)].texture, box);
}

void EndMask() {
    auto& s = SurfaceState();
    OpenMask mask = std::move(OpenMasks().back());
    OpenMasks().pop_back();
    Flush();
    const SDL_Rect box = ToSdl(mask.box);
    const std::vector<Uint8> shape = ReadBox(box);
    --s.maskDepth;
    auto& content = mask.content;

    // The layer holds premultiplied colour (drawn over transparent black); the result is plain. As
    // in the engine family, the mask is a stencil: wherever its graphic shows at all, children show.
    for (size_t i = 0; i < content.size(); i += 4) {
        const unsigned a = content[i + 3];
        const unsigned keep = shape[i + 3] > 0 ? a : 0;
        if (a == 0 || keep == 0) {
            content[i] = content[i + 1] = content[i + 2] = content[i + 3] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k) content[i + k] = static_cast<Uint8>(std::min(255u, content[i + k] * 255u / a));
        content[i + 3] = static_cast<Uint8>(keep);
    }
    if (!s.composed || s.composedWidth < box.w || s.composedHeight < box.h) {
        if (s.composed) SDL_DestroyTexture(s.composed);
        s.composedWidth = std::max(s.composedWidth, box.w);
        s.composedHeight = std::max(s.composedHeight, box.h);
        s.composed = CreateTexture(s.composedWidth, s.composedHeight, SDL_TEXTUREACCESS_STREAMING);
    }
    SetTarget(mask.outerTarget);
    if (!s.composed) return;
    SDL_Rect source{0, 0, box.w, box.h};
    SDL_UpdateTexture(s.composed, &source, content.data(), box.w * 4);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_RenderCopy(s.renderer, s.composed, &source, &box);
}

} // namespace engine::detail
