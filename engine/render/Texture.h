#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/core/Asset.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

// Base of the pictures the renderer draws with: RGBA pixels, row 0 at the bottom. The renderer
// uploads a texture again only when its version has moved on (Apply, or a region marked changed),
// so whoever writes pixels for the screen must raise the version.
class Texture : public Asset {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    FilterMode GetFilterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

    // The pixels as last applied, Width() * Height() of them, row 0 at the bottom.
    std::span<const Color32> PixelData() const { return pixels_; }
    std::uint64_t Version() const { return version_; }
    // What changed since the renderer last took the pixels: all of them, or only ChangedRegion().
    bool AllChanged() const { return allChanged_; }
    const Rect& ChangedRegion() const { return changed_; }
    void ForgetChanges() {
        allChanged_ = false;
        changed_ = {};
    }
    // Raises the version for a changed rectangle only (glyph atlases add a glyph at a time).
    void MarkChanged(const Rect& region);

protected:
    Texture(std::string name, int width, int height);
    void Resize(int width, int height);
    void MarkAllChanged() {
        ++version_;
        allChanged_ = true;
        changed_ = {};
    }

    std::vector<Color32> pixels_;

private:
    int width_ = 0;
    int height_ = 0;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
    std::uint64_t version_ = 1;
    bool allChanged_ = true;
    Rect changed_;
};

} // namespace engine
