#pragma once
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/resources/Asset.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels, row 0 at the bottom (screen pixels have their origin bottom-left, so do textures).
// Pixels().size() is always Width() * Height(). A placeholder texture has no pixels of its own: the
// renderer draws placeholder art from its name.
class Texture2D : public Asset {
public:
    Texture2D(std::string name, int width, int height);

    // A .png or .jpg file decoded to RGBA; failure says why (missing file, not an image).
    static Result<std::shared_ptr<Texture2D>> LoadFromFile(const std::filesystem::path& file, std::string name);
    static std::shared_ptr<Texture2D> MakePlaceholder(std::string name);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsPlaceholder() const { return placeholder_; }

    // Out-of-range reads give clear; out-of-range writes are ignored.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);
    std::span<Color32> Pixels() { return pixels_; }
    std::span<const Color32> Pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    bool placeholder_ = false;
    std::vector<Color32> pixels_;
};

} // namespace engine
