/*
 * Scratches a textured layer with stamps, drags and taps, and checks which pixels turn clear and
 * when the layer counts as finished. Build makes the scene and runs one frame, after which the
 * handler has its own copy of the texture; stamps clear the alpha of that copy and add to a
 * running count. The share of cleared pixels, rounded, is compared with the finish value, and
 * reaching it hides the image and calls the finish event. Most tests need no rendering, so a
 * derived fixture turns it on for the one that looks at the screen.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "framework/EraseHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;

// A 200 x 100 layer in the middle of the default screen (canvas units are pixels, the layer's
// centre is the screen point (360, 640)), over a prize text.
class EraseHandlerTest : public ::testing::Test {
protected:
    explicit EraseHandlerTest(bool render = false) : game(Options(render)) {}
    // Static because it is called while the harness member is being constructed, before the rest
    // of the fixture exists.
    static engine::testing::HarnessOptions Options(bool render) {
        engine::testing::HarnessOptions o;
        o.render = render;
        return o;
    }
    // The first clearColumns columns of the texture start out transparent, the rest get the fill
    // colour. The prize is created before the layer and so lies beneath it.
    void Build(Color32 fill = {200, 170, 60, 255}, int clearColumns = 0) {
        GameObject* canvas = ui::MakeCanvasRoot("Canvas");
        auto* prize = ui::MakeText(canvas, "Prize", {}, {200, 100}, 40, "1.25")->GetComponent<Text>();
        prize->SetColor({0.9f, 0.1f, 0.1f, 1});
        source = std::make_shared<Texture2D>(200, 100);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) source->SetPixel32(x, y, x < clearColumns ? Color32{0, 0, 0, 0} : fill);
        source->Apply();
        GameObject* layer = ui::MakeRect(canvas, "Layer", {}, {200, 100});
        image = layer->AddComponent<RawImage>();
        image->SetTexture(source);
        erase = layer->AddComponent<fw::EraseHandler>();
        erase->eraseImage = image;
        erase->brushRadius = 10;
        erase->eraseFinishEvent = [this] { ++finished; };
        // The handler gets its image only after it has been added, so the fields must be set
        // before this frame, in which it prepares its texture.
        game.Frames(1);
    }
    // Counts every pixel of the handler's copy whose alpha is 0, including those that were clear
    // from the start; Build must have run.
    int Cleared() const {
        int n = 0;
        for (const auto& p : erase->eraseTexture->Pixels()) n += p.a == 0;
        return n;
    }

    engine::testing::Harness game;
    std::shared_ptr<Texture2D> source;
    RawImage* image = nullptr;
    fw::EraseHandler* erase = nullptr;
    int finished = 0;
};

TEST_F(EraseHandlerTest, AStampClearsARoundBrushOnAPrivateCopyAndCountsEachPixelOnce) {
    Build();
    ASSERT_NE(erase->eraseTexture, nullptr);
    EXPECT_NE(image->GetTexture(), source) << "the layer shows its own copy";
    EXPECT_FLOAT_EQ(erase->textureLength, 20000);
    erase->ErasePoint({360, 640});
    // The layer covers x 260 to 460 and y 590 to 690 on the screen, so (360, 640) is the texture's
    // pixel (100, 50).
    EXPECT_EQ(erase->pixelPos.x, 100);
    EXPECT_EQ(erase->pixelPos.y, 50);
    const int once = Cleared();
    EXPECT_EQ(once, 317) << "the pixels within 10 of the centre";
    EXPECT_FLOAT_EQ(erase->eraseLength, 317);
    erase->ErasePoint({360, 640});
    EXPECT_FLOAT_EQ(erase->eraseLength, 317) << "a second stamp on the same spot adds nothing";
    EXPECT_EQ(erase->eraseTexture->GetPixel32(100, 50), (Color32{200, 170, 60, 0})) << "colour kept, alpha gone";
    EXPECT_EQ(source->GetPixel32(100, 50).a, 255) << "the texture asset is never changed";
}

TEST_F(EraseHandlerTest, ATouchOutsideTheTextureDoesNothingEvenWhereTheBrushWouldReach) {
    Build();
    erase->brushRadius = 50;
    // 461 - 260 gives column 201, just past the last column, 199. A brush of 50 would reach back
    // to about column 151, but the touched point itself decides.
    erase->ErasePoint({360 + 101, 640});
    EXPECT_FLOAT_EQ(erase->eraseLength, 0);
    EXPECT_EQ(Cleared(), 0);
}

TEST_F(EraseHandlerTest, TheShareRoundsToTwoPlacesBeforeItIsComparedWithTheFinish) {
    Build();
    struct Case { float cleared; bool finishes; };
    // 0.894 rounds to 0.89 and falls short, while 0.896 rounds to 0.90 and finishes.
    const Case cases[] = {{0.894f * 20000, false}, {0.896f * 20000, true}};
    for (const auto& c : cases) {
        // Clears the count and the finished state of the case before. The count is then set by
        // hand, so no stamping is needed to reach an exact share.
        erase->Init();
        erase->eraseLength = c.cleared;
        erase->RefreshErasePercent();
        EXPECT_EQ(erase->isFinish, c.finishes) << c.cleared;
    }
    EXPECT_FLOAT_EQ(erase->tempPercent, 0.9f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(image->Enabled()) << "a finished layer vanishes";
}

TEST_F(EraseHandlerTest, ALayerWithTransparentPixelsNeverReachesAllOfIt) {
    Build({200, 170, 60, 255}, 100);  // the left half is already clear
    erase->finishPercent = 1;
    // The farthest corner is about 112 from the centre, so one stamp covers the whole texture.
    // Only the 10000 opaque pixels are counted, but the share is still taken of all 20000, which
    // gives 0.5.
    erase->brushRadius = 300;
    erase->ErasePoint({360, 640});
    EXPECT_FLOAT_EQ(erase->eraseLength, 10000);
    EXPECT_FLOAT_EQ(erase->tempPercent, 0.5f);
    EXPECT_FALSE(erase->isFinish);
}

TEST_F(EraseHandlerTest, AFingerScratchesTheLayerAwayAndThenNothingMoreHappens) {
    Build();
    erase->brushRadius = 40;
    erase->finishPercent = 0.6f;
    // The drags follow texture rows 20 and 80. With a brush of 40 they reach rows 0 to 60 and 40
    // to 99, so together they cover the full height. The event still comes only once.
    for (float y : {610.0f, 670.0f}) game.Drag({262, y}, {458, y}, 0.3f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(erase->isFinish);
    EXPECT_FALSE(image->Enabled());
    const float cleared = erase->eraseLength;
    game.Drag({262, 640}, {458, 640}, 0.3f);
    EXPECT_FLOAT_EQ(erase->eraseLength, cleared) << "a finished layer ignores the finger";

    erase->Init();  // starts again, but does not show the image again
    EXPECT_FALSE(erase->isFinish);
    EXPECT_FLOAT_EQ(erase->eraseLength, 0);
    EXPECT_FALSE(image->Enabled());
}

TEST_F(EraseHandlerTest, ALayerWithoutATwoDimensionalTextureStaysInert) {
    // Build is not used, since this image must never get a texture.
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* layer = ui::MakeRect(canvas, "Layer", {}, {200, 100});
    auto* raw = layer->AddComponent<RawImage>();
    auto* handler = layer->AddComponent<fw::EraseHandler>();
    handler->eraseImage = raw;
    game.Frames(1);
    EXPECT_EQ(handler->eraseTexture, nullptr);
    game.Tap({360, 640});
    EXPECT_FALSE(handler->isFinish);
}

class EraseHandlerLook : public EraseHandlerTest {
protected:
    EraseHandlerLook() : EraseHandlerTest(true) {}
};

TEST_F(EraseHandlerLook, TheScratchedStripShowsThePrizeBeneath) {
    Build();
    erase->brushRadius = 25;
    game.Drag({280, 640}, {440, 640}, 0.4f);
    game.Frames(1);
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) game.Screenshot(std::string(folder) + "/scratch-off.png");
    // The strip reaches 25 above and below y = 640. This point is 45 above it, and still 5 below
    // the layer's top edge at 690.
    EXPECT_EQ(game.PixelAt({290, 685}), (Color32{200, 170, 60, 255})) << "the layer stays above the strip";
    int red = 0;
    for (int x = 300; x < 420; ++x) {
        const Color32 p = game.PixelAt({static_cast<float>(x), 640});
        // The layer's own green of 170 fails the second condition, so only the prize's red, with
        // green near 26, is counted.
        red += p.r > 150 && p.g < 100;
    }
    EXPECT_GT(red, 5) << "the prize text shows through the strip";
}

} // namespace
