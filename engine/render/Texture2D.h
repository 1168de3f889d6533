#pragma once
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

// RGBA pixels, row 0 at the bottom (screen pixels have their origin bottom-left, so do textures).
// Pixels().size() is always Width() * Height(). Writes (SetPixel, SetPixels, Pixels()) reach the
// screen after Apply(). An RGB24 texture keeps every alpha at 1. A placeholder texture has no pixels
// of its own: the renderer draws placeholder art from its name.
class Texture2D : public Texture {
public:
    Texture2D(std::string name, int width, int height);
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    // A .png or .jpg file decoded to RGBA; failure says why (missing file, not an image).
    static Result<std::shared_ptr<Texture2D>> LoadFromFile(const std::filesystem::path& file, std::string name);
    static std::shared_ptr<Texture2D> MakePlaceholder(std::string name);

    bool IsPlaceholder() const { return placeholder_; }
    TextureFormat Format() const { return format_; }
    bool IsReadable() const { return true; }

    // Out-of-range reads give clear; out-of-range writes are ignored.
    Color32 GetPixel32(int x, int y) const;
    void SetPixel32(int x, int y, Color32 color);
    Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
    void SetPixel(int x, int y, Color color) { SetPixel32(x, y, Color32::From(color)); }
    // Row by row from the bottom; SetPixels with the wrong count is refused with a log line.
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(std::span<const Color> colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    std::vector<Color32> GetPixels32() const { return pixels_; }
    void SetPixels32(std::span<const Color32> colors);
    std::span<Color32> Pixels() { return pixels_; }
    std::span<const Color32> Pixels() const { return pixels_; }

    // Hands the written pixels to the renderer.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // New size, every pixel clear; false for a size below 0.
    bool Reinitialize(int width, int height);

    // PNG bytes of the pixels (RGB24 without an alpha channel); empty with a log line on failure.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Decodes PNG or JPEG bytes into this texture, taking their size (and RGBA32 for PNG, RGB24 for
    // JPEG); false, the texture unchanged, for bytes that are no image.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // Copies `source` (in pixels of the active render texture, else of the last rendered screen
    // frame, origin bottom-left) to (destX, destY) of this texture; parts outside either are skipped.
    void ReadPixels(const Rect& source, int destX, int destY);

private:
    Color32 Stored(Color32 c) const { return format_ == TextureFormat::RGB24 ? Color32{c.r, c.g, c.b, 255} : c; }
    TextureFormat format_ = TextureFormat::RGBA32;
    bool placeholder_ = false;
};

template <>
struct AssetKindOf<Texture2D> { static constexpr AssetKind value = AssetKind::Texture; };

} // namespace engine
