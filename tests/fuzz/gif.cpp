// The GIF decoder on any bytes: a picture, or a clear failure with a text.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/anim/GifDecoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto frames = engine::GifDecoder::Decode(fuzz::Text(data, size), "fuzz");
    if (frames) {
        if (frames->empty()) std::abort();
        for (const auto& frame : *frames) {
            if (!frame.texture || frame.texture->Width() <= 0 || frame.texture->Height() <= 0) std::abort();
        }
    } else if (frames.error().empty()) {
        std::abort();
    }
    return 0;
}
