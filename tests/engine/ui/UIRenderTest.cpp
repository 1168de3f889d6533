/*
 * Renders UI scenes in the test harness and checks them by reading single pixels of the finished
 * frame. A test starts a harness with rendering on, builds its objects and runs frames, and only
 * then does PixelAt show the scene. Points are screen pixels with y growing upwards, so a canvas
 * position becomes a pixel by multiplying it by the canvas scale and adding the screen's middle.
 * Text is checked by counting pixels in a colour range, not by exact glyph shapes.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIBuilder.h"
#include "tests/engine/ui/SampleScreen.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;
namespace testing = engine::testing;

testing::HarnessOptions Rendering() {
    testing::HarnessOptions options;
    options.render = true;
    return options;
}

// The harness lives only inside this call, so two calls give two separate runs. The pixels are
// read before it ends, and the returned copy outlives it.
std::vector<Color32> RenderSampleScreen() {
    testing::Harness game(Rendering());
    uitest::BuildSampleScreen();
    game.Frames(3);
    uitest::KeepShot("sample");
    return Renderer::ReadScreen();
}

TEST(UIRender, TheSameScreenRendersTheSamePixelsInTwoRuns) {
    const auto first = RenderSampleScreen();
    PlaceholderArt::ClearCache();  // the second run draws its art afresh
    const auto second = RenderSampleScreen();
    // 720 x 1280 is 921600 pixels. Without the size checks two empty reads would count as equal,
    // and the loop below could index past the end of a shorter second read.
    ASSERT_EQ(first.size(), 720u * 1280);
    ASSERT_EQ(second.size(), first.size());
    size_t differing = 0;
    for (size_t i = 0; i < first.size(); ++i) differing += first[i] == second[i] ? 0 : 1;
    EXPECT_EQ(differing, 0u);
}

TEST(UIRender, SampleScreenShowsImagesTextsEffectsAndMasks) {
    testing::Harness game(Rendering());
    uitest::BuildSampleScreen();
    game.Frames(2);
    // The background is a vertical gradient with nothing over its left edge.
    auto differs = [&](Vector2 p) { return !(game.PixelAt(p) == game.PixelAt({8, p.y})); };
    // Counts the pixels of row y, from x0 up to but not including x1, whose red and green are both
    // above 200.
    auto inked = [&](float y, float x0, float x1) {
        int count = 0;
        for (float x = x0; x < x1; x += 1) count += game.PixelAt({x, y}).r > 200 && game.PixelAt({x, y}).g > 200 ? 1 : 0;
        return count;
    };
    // Each script's line draws light pixels across its middle (screen y = 640 + canvas y).
    EXPECT_GT(inked(640 - 10, 100, 620), 40) << "Latin";
    EXPECT_GT(inked(640 - 80, 100, 620), 40) << "Chinese";
    EXPECT_GT(inked(640 - 150, 100, 620), 40) << "Thai";
    EXPECT_GT(inked(640 - 220, 100, 620), 40) << "Cyrillic";

    // The round mask (centre 160, 240, radius 100) shows its child inside the circle only; the
    // child reaches well past the circle's corners.
    EXPECT_TRUE(differs({160, 240}));
    // This point is 90 left of and 90 below the centre, about 127 away: beyond the radius of 100,
    // yet still inside the square around the circle.
    EXPECT_FALSE(differs({70, 150})) << "outside the circle, inside the child's rectangle";
    // The clipped list (centre 540, 240, 260 x 200) shows no text above its top edge.
    EXPECT_FALSE(differs({450, 360})) << "the first line is clipped away";
    // The coin (centre 610, 960) is filled 70 % clockwise from the top: its upper-left part is left out.
    EXPECT_TRUE(differs({640, 930}));
    // 25 left of and 30 above the centre is about 320 degrees clockwise from the top, or 89 % of
    // the turn, past the 70 % fill. The point before it, 30 right and 30 below, is at 135 degrees,
    // or 37.5 %, and so is drawn.
    EXPECT_FALSE(differs({585, 990}));

    testsupport::TempDir dir;
    ASSERT_TRUE(game.Screenshot(dir.Path() / "sample.png"));
    EXPECT_GT(std::filesystem::file_size(dir.Path() / "sample.png"), 10000u);
}

TEST(UIRender, OnATabletTheCameraCanvasScalesAndWorldSpritesDrawBehindIt) {
    testing::HarnessOptions options = Rendering();
    options.screenWidth = 1536;
    options.screenHeight = 2048;
    options.dpi = 264;
    testing::Harness game(options);
    auto* cameraObject = GameObject::Create("UICamera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* sprite = GameObject::Create("Sun")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::MakePlaceholder("star1"));
    sprite->GetTransform()->SetLocalScale({3, 3, 1});
    sprite->SetSortingOrder(-1);  // below the canvas (order 0): world sprites and canvases share one order
    auto* root = uitest::BuildSampleScreen();
    auto* canvas = root->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    root->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);  // a pad matches the height
    game.Frames(2);
    uitest::KeepShot("tablet");
    // Matching the height gives 2048 / 1280 = 1.6, and the root is then 1536 / 1.6 = 960 units
    // wide.
    EXPECT_NEAR(canvas->ScaleFactor(), 1.6f, 1e-4f);
    EXPECT_NEAR(static_cast<RectTransform*>(root->GetTransform())->GetRect().width, 960, 0.01f);
    // The yellow title's middle line runs 560 canvas units, 896 pixels, above the screen's middle.
    int yellow = 0;
    // The row is 1024 + 560 * 1.6 = 1920, and the scan reaches 268 pixels to either side of the
    // middle, x = 768. Low blue tells yellow from white. Gaps between letters don't count, so 100
    // of the 536 columns are enough.
    for (float x = 500; x < 1036; x += 1) {
        const Color32 c = game.PixelAt({x, 1024 + 896});
        yellow += c.r > 200 && c.g > 160 && c.b < 100 ? 1 : 0;
    }
    EXPECT_GT(yellow, 100);
}

TEST(UIRender, AMaskCutsItsChildrenByTheMaskGraphicsAlpha) {
    testing::Harness game(Rendering());
    auto* root = ui::MakeCanvasRoot("Root");
    // Centred on the screen point (360, 640), the image covers x 260 to 460 and y 540 to 740.
    auto* holder = ui::MakeImage(root, "Round", "Texture/Test/ball", {}, {200, 200});
    auto* mask = holder->AddComponent<Mask>();
    auto* fill = ui::MakeStretched(holder, "Fill")->AddComponent<Image>();
    // A stretched rectangle adds this delta to its parent's size, so the fill is 300 x 300 and
    // covers x 210 to 510. It has to reach past the mask, or the pixels out there would be clear
    // without any cutting.
    fill->GetRectTransform()->SetSizeDelta({100, 100});  // 50 beyond each edge
    fill->SetColor(Color::red());
    game.Frames(1);
    EXPECT_EQ(game.PixelAt({360, 640}), (Color32{255, 0, 0, 255}));
    // (265, 545) is 5 pixels inside the rectangle's corner but about 134 from the centre, so a
    // mask that cut by rectangle alone would leave it red.
    EXPECT_EQ(game.PixelAt({265, 545}), (Color32{20, 23, 41, 255})) << "the circle's corner stays clear";
    EXPECT_EQ(game.PixelAt({250, 640}), (Color32{20, 23, 41, 255})) << "outside the mask's rectangle";

    mask->SetShowMaskGraphic(false);
    fill->SetColor(Color{1, 0, 0, 0.5f});
    game.Frames(1);
    const Color32 blended = game.PixelAt({360, 640});
    // Half of 255 plus half of the clear colour's 20 is 137.5; the tolerance of 2 leaves room for
    // rounding.
    EXPECT_NEAR(blended.r, 138, 2) << "half red over the clear colour, without the mask graphic below";

    mask->SetEnabled(false);
    game.Frames(1);
    EXPECT_NE(game.PixelAt({250, 640}), (Color32{20, 23, 41, 255})) << "a disabled mask cuts nothing";
}

TEST(UIRender, RectMask2DClipsToItsRectangleAndPointersOutsideMiss) {
    testing::Harness game(Rendering());
    auto* root = ui::MakeCanvasRoot("Root");
    auto* box = ui::MakeRect(root, "Box", {}, {100, 100});
    box->AddComponent<RectMask2D>();
    // The image covers x 160 to 560 while the box covers only 310 to 410. The point x = 420 used
    // below is thus inside the image and 10 pixels outside the mask.
    auto* wide = ui::MakeImage(box, "Wide", "", {}, {400, 50})->GetComponent<Image>();
    game.Frames(1);
    EXPECT_EQ(game.PixelAt({360, 640}), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(game.PixelAt({420, 640}), (Color32{20, 23, 41, 255}));
    EXPECT_TRUE(wide->Raycast({360, 640}, nullptr));
    EXPECT_FALSE(wide->Raycast({420, 640}, nullptr)) << "the mask refuses pointers outside it";
}

} // namespace
