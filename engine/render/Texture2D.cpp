/*
 * Creates CPU-side pictures from sizes, image files or encoded bytes, and reads, writes, encodes
 * and captures their pixels. Single-pixel, block and screen-capture writes pass through one
 * conversion that keeps RGB24 opaque, and they change only the buffer until Apply raises the
 * version. Operations that resize raise it at once. Decoding sizes the texture from inside a
 * callback, once the image's dimensions are known.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/SurfaceIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height) : Texture(std::move(name), width, height) {}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : Texture("Texture2D", width, height), format_(format) {
    // The base class fills with alpha 0, which an RGB24 texture must not hold.
    if (format_ == TextureFormat::RGB24)
        for (auto& p : pixels_) p = {0, 0, 0, 255};
}

std::shared_ptr<Texture2D> Texture2D::MakePlaceholder(std::string name) {
    auto texture = std::make_shared<Texture2D>(std::move(name), 0, 0);
    texture->placeholder_ = true;
    return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadFromFile(const std::filesystem::path& file, std::string name) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return Fail("cannot decode image " + file.filename().string() + ": " + IMG_GetError());
    auto texture = std::make_shared<Texture2D>(std::move(name), 0, 0);
    // The callback receives the decoded size and returns the buffer to fill; that pointer is good
    // only until the next Resize.
    bool ok = detail::SurfaceToPixels(loaded, [&](int w, int h) {
        texture->Resize(w, h);
        return texture->pixels_.data();
    });
    // Freed before the result is checked, so both outcomes release the surface.
    SDL_FreeSurface(loaded);
    if (!ok) return Fail("cannot convert image " + file.filename().string() + ": " + SDL_GetError());
    return texture;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return {0, 0, 0, 0};
    // Rows follow each other from the bottom: in a texture 4 wide, (2, 1) is index 6.
    return pixels_[static_cast<size_t>(y) * Width() + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    pixels_[static_cast<size_t>(y) * Width() + x] = Stored(color);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, Width(), Height()); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> out;
    if (blockWidth <= 0 || blockHeight <= 0) return out;
    out.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
    // The block may reach outside the texture; those cells come back clear, so the result still
    // has blockWidth * blockHeight entries.
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col) out.push_back(GetPixel(x + col, y + row));
    return out;
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, Width(), Height(), colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    // Signs are tested before the casts: -1 by -1 as unsigned values would multiply to 1 and
    // accept a single colour.
    if (blockWidth < 0 || blockHeight < 0 ||
        colors.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        Log::Error("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a block of " +
                   std::to_string(blockWidth) + " x " + std::to_string(blockHeight));
        return;
    }
    size_t i = 0;
    for (int row = 0; row < blockHeight; ++row)
        for (int col = 0; col < blockWidth; ++col) SetPixel(x + col, y + row, colors[i++]);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    // Checked before the first write, so a refused call leaves every pixel as it was.
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(pixels_.size()) + " pixels");
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Stored(colors[i]);
}

void Texture2D::Apply(bool, bool) { MarkAllChanged(); }

bool Texture2D::Reinitialize(int width, int height) {
    if (width < 0 || height < 0) return false;
    Resize(width, height);
    // Resize has just cleared everything to alpha 0, so opacity is restored.
    if (format_ == TextureFormat::RGB24)
        for (auto& p : pixels_) p = {0, 0, 0, 255};
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (Width() == 0 || Height() == 0) {
        Log::Error("Texture2D.EncodeToPNG: " + Name() + " has no pixels");
        return out;
    }
    if (!detail::EncodePng(pixels_.data(), Width(), Height(), format_ == TextureFormat::RGBA32, out))
        Log::Error(std::string("Texture2D.EncodeToPNG: ") + IMG_GetError());
    return out;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return false;
    // The stream reads straight from `bytes` without a copy, so they must stay alive until
    // decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    // Both probes put the stream back where it was, so the decoder below starts at the first byte.
    const bool png = IMG_isPNG(rw) != 0;
    const bool jpg = !png && IMG_isJPG(rw) != 0;
    if (!png && !jpg) {
        // Closed by hand only on this path; the 1 passed to IMG_Load_RW makes it close the stream
        // itself, even when it fails.
        SDL_RWclose(rw);
        return false;
    }
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return false;
    bool ok = detail::SurfaceToPixels(loaded, [&](int w, int h) {
        // Format and size change only here, after the bytes have been decoded, so data refused
        // earlier leaves the texture alone.
        format_ = png ? TextureFormat::RGBA32 : TextureFormat::RGB24;
        Resize(w, h);
        return pixels_.data();
    });
    SDL_FreeSurface(loaded);
    return ok;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    // Fractions are cut off, so a source x of 10.7 reads from column 10.
    const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
    const int sw = static_cast<int>(source.width), sh = static_cast<int>(source.height);
    if (sw <= 0 || sh <= 0) return;
    int fromWidth = 0, fromHeight = 0;
    std::span<const Color32> from;
    // Declared outside the branch because `from` only points into it and is read in the loops
    // below.
    std::vector<Color32> screen;
    if (auto active = RenderTexture::Active()) {
        fromWidth = active->Width();
        fromHeight = active->Height();
        from = active->PixelData();
    } else {
        fromWidth = Renderer::Width();
        fromHeight = Renderer::Height();
        screen = Renderer::ReadScreen();
        from = screen;
    }
    if (from.empty()) {
        Log::Error("Texture2D.ReadPixels: nothing has been rendered to read from");
        return;
    }
    for (int row = 0; row < sh; ++row) {
        const int y = sy + row, ty = destY + row;
        // Clips pixel by pixel on both sides: with destX -2 and a width of 5, columns 0 and 1 are
        // skipped and 2 to 4 land at 0 to 2.
        if (y < 0 || y >= fromHeight || ty < 0 || ty >= Height()) continue;
        for (int col = 0; col < sw; ++col) {
            const int x = sx + col, tx = destX + col;
            if (x < 0 || x >= fromWidth || tx < 0 || tx >= Width()) continue;
            // Source and target rows have different lengths, so each index uses its own width.
            pixels_[static_cast<size_t>(ty) * Width() + tx] = Stored(from[static_cast<size_t>(y) * fromWidth + x]);
        }
    }
}

} // namespace engine
