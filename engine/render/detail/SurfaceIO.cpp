/*
 * Moves pictures between bottom-up Color32 rows and SDL surfaces, whose rows run top-down, and
 * writes them as PNG. SavePng has EncodePng build the whole file in memory and only then opens the
 * file on disk, so a picture that fails to encode leaves an existing file alone. EncodePng copies
 * the pixels into a surface and hands SDL_image a stream whose callbacks append to the caller's
 * vector.
 */
#include "engine/render/detail/SurfaceIO.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <system_error>

namespace engine::detail {
namespace {

// Stream state behind rw->hidden.unknown.data1. It lives on EncodePng's stack and points at the
// caller's vector, so the stream must be closed before EncodePng returns.
struct MemoryWriter {
    std::vector<std::uint8_t>* out;
    Sint64 position = 0;
};

// Grows the vector only when the write passes its end: with 100 bytes held, 20 bytes at position
// 90 make it 110, while 4 bytes at position 8 overwrite in place. A gap left by seeking past the
// end is filled with zeros by resize.
size_t WriteToMemory(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* writer = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    const size_t bytes = size * count;
    auto& out = *writer->out;
    if (static_cast<size_t>(writer->position) + bytes > out.size()) out.resize(static_cast<size_t>(writer->position) + bytes);
    std::memcpy(out.data() + writer->position, data, bytes);
    writer->position += static_cast<Sint64>(bytes);
    return count;
}

Sint64 SeekInMemory(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* writer = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? writer->position : static_cast<Sint64>(writer->out->size());
    // A seek before the start stops at 0, but one past the end is allowed; the vector grows at the
    // next write.
    writer->position = std::max<Sint64>(0, base + offset);
    return writer->position;
}

Sint64 MemorySize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryWriter*>(rw->hidden.unknown.data1)->out->size());
}

size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int CloseMemory(SDL_RWops* rw) {
    // Frees only the stream object; the writer and its vector belong to others.
    SDL_FreeRW(rw);
    return 0;
}

// A surface of the pixels, top row first as surfaces store them.
SDL_Surface* MakeSurface(const Color32* pixels, int width, int height, bool alpha) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (!surface) return nullptr;
    auto* bytes = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < height; ++row) {
        // Flips the rows: with height 3, surface row 0 is read from pixel row 2. The destination
        // steps by pitch, since SDL may pad its rows.
        const Color32* src = pixels + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width);
        std::uint8_t* dst = bytes + static_cast<size_t>(row) * static_cast<size_t>(surface->pitch);
        for (int x = 0; x < width; ++x) {
            if (alpha) {
                // Relies on Color32 being four bytes in r, g, b, a order, which is what RGBA32
                // means on either byte order.
                std::memcpy(dst + 4 * x, &src[x], 4);
            } else {
                dst[3 * x] = src[x].r;
                dst[3 * x + 1] = src[x].g;
                dst[3 * x + 2] = src[x].b;
            }
        }
    }
    return surface;
}

}  // namespace

bool SurfaceToPixels(SDL_Surface* surface, const std::function<Color32*(int, int)>& allocate) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    // The buffer must hold w * h pixels without padding between rows. The caller keeps ownership
    // of the surface passed in; only the converted one is freed here.
    Color32* target = allocate(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {
        const std::uint8_t* src = bytes + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch);
        Color32* dst = target + static_cast<size_t>(rgba->h - 1 - row) * static_cast<size_t>(rgba->w);
        std::memcpy(dst, src, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool EncodePng(const Color32* pixels, int width, int height, bool alpha, std::vector<std::uint8_t>& out) {
    SDL_Surface* surface = MakeSurface(pixels, width, height, alpha);
    if (!surface) return false;
    MemoryWriter writer{&out};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = MemorySize;
    rw->seek = SeekInMemory;
    rw->read = NoRead;
    rw->write = WriteToMemory;
    rw->close = CloseMemory;
    rw->hidden.unknown.data1 = &writer;
    // Drops bytes from an earlier use of the vector, which would otherwise remain behind a shorter
    // picture.
    out.clear();
    // The final 1 makes SDL_image close the stream, which runs CloseMemory, so rw is not freed
    // here.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    return rc == 0 && !out.empty();
}

bool SavePng(const Color32* pixels, int width, int height, const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (width <= 0 || height <= 0 || !EncodePng(pixels, width, height, true, bytes)) {
        Log::Error("Renderer: cannot encode " + file.string() + ": " + IMG_GetError());
        return false;
    }
    std::error_code ignored;
    // A folder that cannot be created is not reported here, because opening the file then fails
    // and logs the error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "wb");
    if (!rw) {
        Log::Error("Renderer: cannot write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    bool ok = SDL_RWwrite(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    // The close comes first in the condition so the file is closed even after a short write; its
    // result counts because buffered data may only reach the disk then.
    ok = SDL_RWclose(rw) == 0 && ok;
    if (!ok) Log::Error("Renderer: cannot write " + file.string() + ": " + SDL_GetError());
    return ok;
}

} // namespace engine::detail
