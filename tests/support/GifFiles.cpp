/*
 * Encodes a GIF in memory with giflib, which hands its output to a callback that appends to a
 * string. The screen and global palette come first, then for each frame its control block, image
 * descriptor and lines, an order the format demands.
 */
#include "tests/support/GifFiles.h"

#include <gif_lib.h>

#include <stdexcept>

namespace testsupport {
namespace {

// UserData is the string given to EGifOpen; returning less than the length would signal a failed
// write.
int Append(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

void Check(int result, const char* what) {
    if (result != GIF_OK) throw std::runtime_error(std::string("MakeGif: ") + what);
}

}  // namespace

std::string MakeGif(int width, int height, const std::vector<unsigned>& palette, const std::vector<GifFrameSpec>& frames) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, &Append, &error);
    if (!gif) throw std::runtime_error("MakeGif: EGifOpen");
    std::vector<GifColorType> colors;
    // The casts keep the low byte: 0xFF8000 becomes FF, 80, 00.
    for (unsigned c : palette)
        colors.push_back({static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8), static_cast<GifByteType>(c)});
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
    EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, width, height, 8, 0, map), "screen");
    for (const auto& f : frames) {
        GraphicsControlBlock control{f.disposal, false, f.delayCentiseconds, f.transparentIndex};
        GifByteType extension[4];
        size_t length = EGifGCBToExtension(&control, extension);
        Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), "control");
        Check(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, false, nullptr), "image");
        std::vector<GifPixelType> row(static_cast<size_t>(f.width));
        for (int y = 0; y < f.height; ++y) {
            // Copied because EGifPutLine takes a writable buffer, while the frame is const.
            for (int x = 0; x < f.width; ++x) row[x] = f.pixels[static_cast<size_t>(y) * f.width + x];
            Check(EGifPutLine(gif, row.data(), f.width), "line");
        }
    }
    // giflib keeps its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    // Closing writes the trailer, so the string is complete only after this.
    if (EGifCloseFile(gif, &error) != GIF_OK) throw std::runtime_error("MakeGif: close");
    return out;
}

} // namespace testsupport
