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

// A GIF written byte by byte: a canvas with a two-colour palette and frames of any declared size,
// each followed by the LZW data of a single pixel (a decoder that believed the size would read on).
std::string HandMadeGif(int canvasWidth, int canvasHeight, const std::vector<std::pair<int, int>>& frameSizes) {
    auto word = [](std::string& out, int value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    };
    std::string out = "GIF89a";
    word(out, canvasWidth);
    word(out, canvasHeight);
    out += std::string("\x80\x00\x00", 3);                    // a global palette of two colours
    out += std::string("\x00\x00\x00\xff\xff\xff", 6);
    for (auto [w, h] : frameSizes) {
        out += ',';
        word(out, 0);
        word(out, 0);
        word(out, w);
        word(out, h);
        out += '\0';
        out += std::string("\x02\x02\x4c\x01\x00", 5);           // code size 2, one block, end
    }
    out += ';';
    return out;
}

TEST(GifDecoder, FramesOfNoSizeOrTooLargeAreRefusedBeforeDecoding) {
    struct Case { std::vector<std::pair<int, int>> frames; const char* error; };
    const Case cases[] = {
        {{{1, 0}}, "cannot decode GIF bad: frame 0 has no size (1 x 0)"},
        {{{0, 1}}, "frame 0 has no size (0 x 1)"},
        {{{1, 1}, {1, 0}}, "frame 1 has no size"},
        // Four frames of 16384 x 16384 on a 1 x 1 canvas: the first one is refused at its header.
        {{{16384, 16384}, {16384, 16384}, {16384, 16384}, {16384, 16384}}, "frame 0 too large (16384 x 16384)"},
        {{{1, 1}, {65535, 65535}}, "frame 1 too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        auto frames = GifDecoder::Decode(HandMadeGif(1, 1, c.frames), "bad");
        ASSERT_FALSE(frames);
        EXPECT_NE(frames.error().find(c.error), std::string::npos) << frames.error();
    }
    auto one = GifDecoder::Decode(HandMadeGif(1, 1, {{1, 1}}), "one");
    ASSERT_TRUE(one) << one.error();
    EXPECT_EQ(one->size(), 1u);
}

TEST(GifDecoder, EveryFailureHasAText) {
    // Cut after each byte: every way the data can end early says why, never with an empty reason.
    const std::string good = ThreeFrames();
    for (size_t size = 0; size < good.size(); ++size) {
        auto frames = GifDecoder::Decode(good.substr(0, size), "cut");
        if (frames) continue;  // the trailer alone may be missing
        SCOPED_TRACE(size);
        EXPECT_GT(frames.error().size(), std::string("cannot decode GIF cut: ").size()) << frames.error();
    }
}

} // namespace
