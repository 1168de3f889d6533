#include "engine/anim/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

struct Source {
    std::string_view bytes;
    size_t offset = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<Source*>(gif->UserData);
    const size_t left = source->bytes.size() - source->offset;
    const size_t n = std::min(left, static_cast<size_t>(std::max(0, length)));
    std::memcpy(out, source->bytes.data() + source->offset, n);
    source->offset += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

}  // namespace

Result<std::vector<GifFrame>> GifDecoder::Decode(std::string_view bytes, const std::string& name) {
    Source source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, &ReadFromMemory, &error));
    if (!gif) return Fail("cannot decode GIF " + name + ": " + GifErrorString(error));
    if (DGifSlurp(gif.get()) != GIF_OK) return Fail("cannot decode GIF " + name + ": " + GifErrorString(gif->Error));
    const int width = gif->SWidth, height = gif->SHeight;
    const int count = gif->ImageCount;
    if (width <= 0 || height <= 0 || count <= 0) return Fail("cannot decode GIF " + name + ": no picture in it");
    if (static_cast<std::uint64_t>(width) * height * count > kMaxPixels)
        return Fail("cannot decode GIF " + name + ": too large (" + std::to_string(width) + " x " + std::to_string(height) +
                    " x " + std::to_string(count) + " frames)");

    // The canvas in GIF order (top row first); textures are flipped when copied out.
    std::vector<Color32> canvas(static_cast<size_t>(width) * height, Color32{0, 0, 0, 0});
    std::vector<Color32> saved;
    std::vector<GifFrame> frames;
    frames.reserve(count);
    for (int i = 0; i < count; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif.get(), i, &control);
        const ColorMapObject* palette = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        if (!palette) return Fail("cannot decode GIF " + name + ": frame " + std::to_string(i) + " has no palette");
        if (control.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;

        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y) {
            const int cy = d.Top + y;
            if (cy < 0 || cy >= height) continue;
            for (int x = 0; x < d.Width; ++x) {
                const int cx = d.Left + x;
                if (cx < 0 || cx >= width) continue;
                const int index = image.RasterBits[static_cast<size_t>(y) * d.Width + x];
                if (index == control.TransparentColor || index >= palette->ColorCount) continue;
                const GifColorType& c = palette->Colors[index];
                canvas[static_cast<size_t>(cy) * width + cx] = {c.Red, c.Green, c.Blue, 255};
            }
        }

        auto texture = std::make_shared<Texture2D>(name + "_" + std::to_string(i), width, height);
        auto pixels = texture->Pixels();
        for (int row = 0; row < height; ++row)
            std::copy_n(canvas.begin() + static_cast<std::ptrdiff_t>(row) * width, width,
                        pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
        GifFrame frame;
        frame.texture = std::move(texture);
        frame.delaySeconds = control.DelayTime > 0 ? control.DelayTime / 100.0f : kDefaultDelaySeconds;
        frame.disposal = control.DisposalMode;
        frames.push_back(std::move(frame));

        // What this frame leaves behind for the next one.
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = std::max(0, d.Top); y < std::min(height, d.Top + d.Height); ++y)
                for (int x = std::max(0, d.Left); x < std::min(width, d.Left + d.Width); ++x)
                    canvas[static_cast<size_t>(y) * width + x] = Color32{0, 0, 0, 0};
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = saved;
        }
    }
    return frames;
}

Result<std::vector<GifFrame>> GifDecoder::DecodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read GIF " + file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, file.stem().string());
}

} // namespace engine
