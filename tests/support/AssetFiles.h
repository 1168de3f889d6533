#pragma once
#include "engine/math/Color.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace testsupport {

// Small asset files for loader tests, written where a test points the asset root.
// Parent folders are made as needed; a failure throws (a test set-up error, not a product path).
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// A PNG of width x height; pixel(x, y) gives each colour with y = 0 the bottom row.
void WritePng(const std::filesystem::path& file, int width, int height,
              const std::function<engine::Color32(int x, int y)>& pixel);
// A 16-bit mono PCM WAV of `seconds` of silence at `sampleRate`.
void WriteWav(const std::filesystem::path& file, float seconds, int sampleRate = 8000);

} // namespace testsupport
