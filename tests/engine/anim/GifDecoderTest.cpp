#include "engine/anim/GifDecoder.h"
#include "tests/support/GifFiles.h"

#include <gtest/gtest.h>

namespace {

using engine::Color32;
using engine::GifDecoder;

constexpr Color32 kClear{0, 0, 0, 0}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// A 4 x 2 canvas: red all over, then green on two pixels of the top row (cleared after), then blue
// at the bottom left (restored after).
std::string ThreeFrames() {
    return testsupport::MakeGif(4, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
                                {{0, 0, 4, 2, {1, 1, 1, 1, 1, 1, 1, 1}, 20, 1, -1},
                                 {1, 0, 3, 1, {2, 2, 0}, 0, 2, 0},
                                 {0, 1, 1, 1, {3}, 5, 3, -1}});
}

TEST(GifDecoder, FramesAreWholeCanvasesWithDelaysAndDisposals) {
    auto frames = GifDecoder::Decode(ThreeFrames(), "banner");
    ASSERT_TRUE(frames) << frames.error();
    ASSERT_EQ(frames->size(), 3u);
    const auto& f = *frames;
    EXPECT_FLOAT_EQ(f[0].delaySeconds, 0.2f);
    EXPECT_FLOAT_EQ(f[1].delaySeconds, GifDecoder::kDefaultDelaySeconds) << "no delay of its own";
    EXPECT_FLOAT_EQ(f[2].delaySeconds, 0.05f);
    EXPECT_EQ(f[1].disposal, 2);
    EXPECT_EQ(f[0].texture->Name(), "banner_0");
    EXPECT_EQ(f[0].texture->Width(), 4);
    // Texture row 1 is the GIF's top row.
    EXPECT_EQ(f[0].texture->GetPixel32(0, 0), kRed);
    EXPECT_EQ(f[1].texture->GetPixel32(1, 1), kGreen);
    EXPECT_EQ(f[1].texture->GetPixel32(3, 1), kRed) << "a transparent pixel shows what was there";
    EXPECT_EQ(f[2].texture->GetPixel32(1, 1), kClear) << "frame 1 cleared its rectangle";
    EXPECT_EQ(f[2].texture->GetPixel32(3, 1), kClear);
    EXPECT_EQ(f[2].texture->GetPixel32(0, 0), kBlue);
    EXPECT_EQ(f[2].texture->GetPixel32(0, 1), kRed);
}

TEST(GifDecoder, DamagedDataIsAnErrorNotACrash) {
    const std::string good = ThreeFrames();
    for (const std::string& bytes : {std::string(), std::string("GIF89a"), good.substr(0, good.size() / 2),
                                     std::string("\x89PNG\r\n\x1a\n")}) {
        SCOPED_TRACE(bytes.size());
        auto frames = GifDecoder::Decode(bytes, "bad");
        EXPECT_FALSE(frames);
        EXPECT_NE(frames.error().find("cannot decode GIF bad"), std::string::npos) << frames.error();
    }
    EXPECT_FALSE(GifDecoder::DecodeFile("/nonexistent/x.gif"));
}

} // namespace
