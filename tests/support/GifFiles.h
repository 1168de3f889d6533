#pragma once
#include <string>
#include <vector>

namespace testsupport {

// A small GIF for decoder and player tests. Pixels are palette indices, top row first; a palette
// entry is 0xRRGGBB.
struct GifFrameSpec {
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<unsigned char> pixels;
    int delayCentiseconds = 0;
    int disposal = 0;
    int transparentIndex = -1;
};

// The bytes of a GIF with a global palette of (a power of two) colours; a failure throws.
std::string MakeGif(int width, int height, const std::vector<unsigned>& palette, const std::vector<GifFrameSpec>& frames);

} // namespace testsupport
