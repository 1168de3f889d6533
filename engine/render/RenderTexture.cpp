/*
 * Copies a finished frame into the texture's own pixels row by row, turning it over on the way:
 * the source starts with the top row, pixels_ with the bottom one.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture("RenderTexture", width, height), depth_(depth) {}

void RenderTexture::StoreFrame(const std::uint8_t* topDownRgba, int pitch) {
    const int w = Width(), h = Height();
    for (int row = 0; row < h; ++row) {
        // Rows are stepped by `pitch` in bytes, since a surface row may be longer than 4 * w.
        const std::uint8_t* src = topDownRgba + static_cast<size_t>(row) * static_cast<size_t>(pitch);
        Color32* dst = pixels_.data() + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) dst[x] = {src[4 * x], src[4 * x + 1], src[4 * x + 2], src[4 * x + 3]};
    }
    MarkAllChanged();
}

} // namespace engine
