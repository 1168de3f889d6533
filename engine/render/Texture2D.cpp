#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height)
    : Asset(std::move(name)), width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32{0, 0, 0, 0}) {}

std::shared_ptr<Texture2D> Texture2D::MakePlaceholder(std::string name) {
    auto texture = std::make_shared<Texture2D>(std::move(name), 0, 0);
    texture->placeholder_ = true;
    return texture;
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadFromFile(const std::filesystem::path& file, std::string name) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return Fail("cannot decode image " + file.filename().string() + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return Fail("cannot convert image " + file.filename().string() + ": " + SDL_GetError());

    auto texture = std::make_shared<Texture2D>(std::move(name), rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        // Surfaces run top-down; our row 0 is the bottom one.
        const std::uint8_t* src = bytes + static_cast<size_t>(row) * rgba->pitch;
        Color32* dst = texture->pixels_.data() + static_cast<size_t>(rgba->h - 1 - row) * rgba->w;
        for (int x = 0; x < rgba->w; ++x) dst[x] = {src[4 * x], src[4 * x + 1], src[4 * x + 2], src[4 * x + 3]};
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

} // namespace engine
