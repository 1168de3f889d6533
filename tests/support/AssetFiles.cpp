/*
 * Builds small files for tests: raw bytes, PNG images through SDL and silent WAV sound assembled
 * by hand. The WAV bytes are gathered in a string and go out through the same writer as plain
 * files, while SDL_image writes the PNG itself.
 */
#include "tests/support/AssetFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

void MakeParent(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
}

// Lowest byte first, as RIFF requires: 0x01020304 is appended as 04 03 02 01.
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

}  // namespace

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    MakeParent(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, since writing to such a stream leaves it
    // failed.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WritePng(const std::filesystem::path& file, int width, int height,
              const std::function<engine::Color32(int x, int y)>& pixel) {
    MakeParent(file);
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, so the channels can be
    // stored one by one.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError());
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            engine::Color32 c = pixel(x, height - 1 - row);  // surfaces run top-down
            // Rows are stepped by pitch because SDL may pad them beyond 4 * width bytes.
            std::uint8_t* p = bytes + row * surface->pitch + 4 * x;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    // The result is kept until the surface is freed, so a failed save doesn't leak it.
    int failed = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (failed) throw std::runtime_error(std::string("IMG_SavePNG: ") + IMG_GetError());
}

void WriteWav(const std::filesystem::path& file, float seconds, int sampleRate) {
    // Samples are cut to a whole number before doubling, which keeps the size even: 0.5 s at 8000
    // Hz is 4000 samples, 8000 bytes.
    auto dataSize = static_cast<std::uint32_t>(seconds * sampleRate) * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a 44 byte header less 8 is 36.
    Put32(wav, 36 + dataSize);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);                                      // PCM
    Put16(wav, 1);                                      // mono
    Put32(wav, static_cast<std::uint32_t>(sampleRate));
    Put32(wav, static_cast<std::uint32_t>(sampleRate) * 2);  // byte rate
    Put16(wav, 2);                                      // block align
    Put16(wav, 16);                                     // bits per sample
    wav += "data";
    Put32(wav, dataSize);
    wav.append(dataSize, '\0');
    WriteFile(file, wav);
}

} // namespace testsupport
