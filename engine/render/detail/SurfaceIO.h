#pragma once
// SDL surfaces to and from our pixel rows (row 0 at the bottom), shared by the render sources only.
#include "engine/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

struct SDL_Surface;

namespace engine::detail {

// Converts `surface` to RGBA and writes it, bottom row first, into the buffer that `allocate`
// returns for its size. False when the surface cannot be converted.
bool SurfaceToPixels(SDL_Surface* surface, const std::function<Color32*(int width, int height)>& allocate);

// PNG bytes of bottom-up pixels, with or without alpha. False (IMG_GetError says why) on failure.
bool EncodePng(const Color32* pixels, int width, int height, bool alpha, std::vector<std::uint8_t>& out);

// Writes bottom-up pixels as a PNG file, creating the folder; false with a log line on failure.
bool SavePng(const Color32* pixels, int width, int height, const std::filesystem::path& file);

} // namespace engine::detail
