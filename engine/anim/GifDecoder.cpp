/*
 * Reads a GIF from memory record by record and paints each frame onto one running canvas, which is
 * then copied whole into a texture, so a returned frame is a full picture even when the file
 * stores only a changed patch. The control block read ahead of an image sets its transparency,
 * delay and disposal, and is reset afterwards. Sizes and counts are tested before the pixels of a
 * frame are decoded. Damage at any point fails the whole call, and the frames made until then are
 * dropped.
 */
#include "engine/anim/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Only a view and a read position: the bytes belong to the caller of Decode and must live until
// the library's handle is closed.
struct Source {
    std::string_view bytes;
    size_t offset = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
    auto* source = static_cast<Source*>(gif->UserData);
    // The offset never passes the size, so this cannot wrap below zero. At the end of the data
    // fewer bytes than asked, or none, are returned, which the library takes as a read error.
    const size_t left = source->bytes.size() - source->offset;
    const size_t n = std::min(left, static_cast<size_t>(std::max(0, length)));
    std::memcpy(out, source->bytes.data() + source->offset, n);
    source->offset += n;
    return static_cast<int>(n);
}

// Closes the handle on every way out of Decode, early failures included; an error from closing is
// dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Every code the library may leave has a text; an unknown one (or none) is still said as a number.
std::string ErrorText(int code) {
    const char* text = GifErrorString(code);
    return text ? std::string(text) : "damaged data (error " + std::to_string(code) + ")";
}

}  // namespace

Result<std::vector<GifFrame>> GifDecoder::Decode(std::string_view bytes, const std::string& name) {
    const std::string prefix = "cannot decode GIF " + name + ": ";
    // Declared before the handle, so it is destroyed after it; the library keeps its address for
    // reading.
    Source source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, &ReadFromMemory, &error));
    if (!gif) return Fail(prefix + ErrorText(error));
    const int width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0) return Fail(prefix + "no picture in it");
    // Widened before multiplying: 65535 x 65535 is over four billion, more than an int holds.
    const std::uint64_t canvasPixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (canvasPixels > kMaxPixels)
        return Fail(prefix + "too large (" + std::to_string(width) + " x " + std::to_string(height) + " canvas)");
    // The library's error code, or what failed when it left none.
    auto failed = [&](const std::string& what) {
        return Fail(prefix + (gif->Error != 0 ? ErrorText(gif->Error) : what));
    };

    // Record by record rather than the library's read-everything call: each frame's size is checked
    // before any of its pixels are decoded, and only one row of it is held at a time.
    std::vector<Color32> canvas;  // top row first; made with the first frame, so a file cut short costs nothing
    std::vector<Color32> saved;
    std::vector<GifByteType> row;
    std::vector<GifFrame> frames;
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK) return failed("damaged record");
        // The end record is the only way out of the loop without failing, so a file cut off before
        // it gives an error rather than the frames read so far.
        if (record == TERMINATE_RECORD_TYPE) break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) return failed("damaged extension");
            // The control block applies to the next frame only.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) DGifExtensionToGCB(4, block + 1, &control);
            // The remaining blocks are read even though nothing uses them; otherwise the next
            // record would be looked for in the middle of this extension.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) return failed("damaged extension");
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) return failed("unknown record");

        if (DGifGetImageDesc(gif.get()) != GIF_OK) return failed("damaged frame header");
        const GifImageDesc d = gif->Image;
        const int index = static_cast<int>(frames.size());
        const std::string frameName = "frame " + std::to_string(index);
        if (d.Width <= 0 || d.Height <= 0)
            return Fail(prefix + frameName + " has no size (" + std::to_string(d.Width) + " x " + std::to_string(d.Height) + ")");
        // Tested apart from the canvas, since a frame may claim to be larger than the canvas it is
        // painted on.
        if (static_cast<std::uint64_t>(d.Width) * static_cast<std::uint64_t>(d.Height) > kMaxFramePixels)
            return Fail(prefix + frameName + " too large (" + std::to_string(d.Width) + " x " + std::to_string(d.Height) + ")");
        if (index >= kMaxFrames) return Fail(prefix + "too many frames (more than " + std::to_string(kMaxFrames) + ")");
        // Each frame gets a texture of the full canvas size, however small its patch, so the limit
        // applies to the canvas times the number of frames.
        if (canvasPixels * static_cast<std::uint64_t>(index + 1) > kMaxPixels)
            return Fail(prefix + "too large (" + std::to_string(width) + " x " + std::to_string(height) + " x " +
                        std::to_string(index + 1) + " frames)");
        // A frame's own palette takes the place of the shared one.
        const ColorMapObject* palette = d.ColorMap ? d.ColorMap : gif->SColorMap;
        if (!palette) return Fail(prefix + frameName + " has no palette");
        if (canvas.empty()) canvas.assign(static_cast<size_t>(canvasPixels), Color32{0, 0, 0, 0});
        // Taken before painting, because this disposal mode puts back what was there before the
        // frame.
        if (control.DisposalMode == DISPOSE_PREVIOUS) saved = canvas;

        // Interlaced frames give their rows in four passes.
        static constexpr int kPassStart[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};
        const int passes = d.Interlace ? 4 : 1;
        row.resize(static_cast<size_t>(d.Width));
        // For 10 interlaced rows the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. The
        // data comes in this order, so y gives the row's real place.
        for (int pass = 0; pass < passes; ++pass) {
            const int first = d.Interlace ? kPassStart[pass] : 0, step = d.Interlace ? kPassStep[pass] : 1;
            for (int y = first; y < d.Height; y += step) {
                if (DGifGetLine(gif.get(), row.data(), d.Width) != GIF_OK) return failed("damaged pixels in " + frameName);
                const int cy = d.Top + y;
                // Rows outside the canvas are skipped only after they have been read, as the
                // following rows come after them in the data.
                if (cy < 0 || cy >= height) continue;
                for (int x = 0; x < d.Width; ++x) {
                    const int cx = d.Left + x;
                    if (cx < 0 || cx >= width) continue;
                    const int colour = row[static_cast<size_t>(x)];
                    // A transparent pixel leaves what earlier frames painted. An index beyond the
                    // palette is treated the same way, which keeps the lookup below within the
                    // table.
                    if (colour == control.TransparentColor || colour >= palette->ColorCount) continue;
                    const GifColorType& c = palette->Colors[colour];
                    canvas[static_cast<size_t>(cy) * width + cx] = {c.Red, c.Green, c.Blue, 255};
                }
            }
        }

        auto texture = std::make_shared<Texture2D>(name + "_" + std::to_string(index), width, height);
        auto pixels = texture->Pixels();
        // Turns the picture over, since the texture's rows start at the bottom: with height 3,
        // canvas row 0 becomes texture row 2.
        for (int y = 0; y < height; ++y)
            std::copy_n(canvas.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                        pixels.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
        GifFrame frame;
        frame.texture = std::move(texture);
        // The file counts in hundredths of a second, so 10 becomes 0.1; a delay of 0 takes the
        // default.
        frame.delaySeconds = control.DelayTime > 0 ? control.DelayTime / 100.0f : kDefaultDelaySeconds;
        frame.disposal = control.DisposalMode;
        frames.push_back(std::move(frame));

        // What this frame leaves behind for the next one.
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            // Clears only the frame's own rectangle, cut to the canvas, and to transparent rather
            // than to a background colour. The texture already has its copy of the pixels.
            for (int y = std::max(0, d.Top); y < std::min(height, d.Top + d.Height); ++y)
                for (int x = std::max(0, d.Left); x < std::min(width, d.Left + d.Width); ++x)
                    canvas[static_cast<size_t>(y) * width + x] = Color32{0, 0, 0, 0};
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = saved;
        }
        // Without this reset, a frame that has no control block would inherit the delay,
        // transparency and disposal of the one before.
        control = GraphicsControlBlock{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    }
    if (frames.empty()) return Fail(prefix + "no picture in it");
    return frames;
}

// Loads the whole file into memory first; the string outlives the call to Decode, which only views
// it. The file name without its extension goes into texture names and error texts.
Result<std::vector<GifFrame>> GifDecoder::DecodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read GIF " + file.string());
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes, file.stem().string());
}

} // namespace engine
