/*
 * Keeps the pixel buffer's size in step with the texture's dimensions and gathers changes into one
 * region for the renderer.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(std::string name, int width, int height) : Asset(std::move(name)) { Resize(width, height); }

// Discards the old pixels: all become transparent black. Negative sizes count as 0.
void Texture::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{0, 0, 0, 0});
    MarkAllChanged();
}

void Texture::MarkChanged(const Rect& region) {
    // A second region widens the first; a whole-texture change stays whole.
    ++version_;
    if (allChanged_) return;
    if (changed_.width <= 0 || changed_.height <= 0) {
        changed_ = region;
    } else {
        // The bounding box of both: x 0 to 4 joined with x 10 to 12 gives 0 to 12, the untouched
        // gap included.
        float x0 = std::min(changed_.xMin(), region.xMin()), y0 = std::min(changed_.yMin(), region.yMin());
        float x1 = std::max(changed_.xMax(), region.xMax()), y1 = std::max(changed_.yMax(), region.yMax());
        changed_ = Rect(x0, y0, x1 - x0, y1 - y0);
    }
}

} // namespace engine
