#pragma once
#include "engine/core/Result.h"
#include "engine/render/Texture2D.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One picture of an animated GIF as it shows on screen: the whole canvas with every earlier frame's
// disposal applied, and how long it stays.
struct GifFrame {
    std::shared_ptr<Texture2D> texture;
    float delaySeconds = 0.1f;
    int disposal = 0;  // of this frame: 0/1 keep, 2 clear to transparent, 3 restore the previous canvas
};

// Decodes every frame of a GIF (giflib) into full-canvas textures with readable pixels. Damaged or
// oversized files are an error, never a crash: frames reaching past the canvas are clipped, colour
// indices outside the palette are transparent.
class GifDecoder {
public:
    static Result<std::vector<GifFrame>> Decode(std::string_view bytes, const std::string& name);
    static Result<std::vector<GifFrame>> DecodeFile(const std::filesystem::path& file);

    // Frames without a delay of their own show this long, as browsers do.
    static constexpr float kDefaultDelaySeconds = 0.1f;
    // Limits checked before each frame is decoded, so that a hostile file cannot ask for gigabytes:
    // canvas width x height x frames so far, a frame's own width x height (frames may reach past the
    // canvas and are clipped), and the number of frames.
    static constexpr std::uint64_t kMaxPixels = 64ull << 20;
    static constexpr std::uint64_t kMaxFramePixels = 16ull << 20;
    static constexpr int kMaxFrames = 2000;
};

} // namespace engine
