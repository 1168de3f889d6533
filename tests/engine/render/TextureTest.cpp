/*
 * Checks texture pixels by direct reads and writes, by a round trip through PNG, and by copying
 * from rendered output. Pixel (0, 0) is the bottom-left corner throughout. ReadPixels takes its
 * source from a static setting, the active render texture, and falls back to the screen when that
 * is null, so the last test sets it just for one read and then clears it.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
namespace testing = engine::testing;

TEST(Texture2D, PixelsFormatsAndApply) {
    Texture2D rgba(4, 2);
    rgba.SetPixel(1, 0, Color{1, 0, 0, 0.5f});
    rgba.SetPixel(9, 9, Color::red());  // outside: ignored
    // An alpha of 0.5 gives 127.5 of 255, which is rounded up to 128.
    EXPECT_EQ(rgba.GetPixel32(1, 0), (Color32{255, 0, 0, 128}));
    // A read outside the texture gives clear black instead of failing.
    EXPECT_EQ(rgba.GetPixel32(-1, 0), (Color32{0, 0, 0, 0}));
    const auto version = rgba.Version();
    rgba.Apply();
    EXPECT_GT(rgba.Version(), version);

    Texture2D rgb(2, 2, TextureFormat::RGB24);
    EXPECT_EQ(rgb.GetPixel32(0, 0).a, 255);
    rgb.SetPixel32(0, 0, {10, 20, 30, 0});
    EXPECT_EQ(rgb.GetPixel32(0, 0), (Color32{10, 20, 30, 255})) << "no alpha to store";

    const std::vector<Color> block(3, Color::blue());
    // A 2 by 2 block needs 4 colours and gets 3. The first pixel is still clear afterwards, so the
    // block is not written in part.
    rgba.SetPixels(0, 1, 2, 2, block);  // wrong count: refused
    EXPECT_EQ(rgba.GetPixel32(0, 1).a, 0);
    rgba.SetPixels(0, 1, 3, 1, block);
    EXPECT_EQ(rgba.GetPixels(0, 1, 3, 1), block);
}

TEST(Texture2D, PngBytesComeBackAsTheSamePixels) {
    Texture2D picture(3, 2);
    picture.SetPixel32(0, 0, {255, 0, 0, 255});    // bottom-left
    picture.SetPixel32(2, 1, {0, 0, 255, 128});    // top-right
    const auto png = picture.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // A PNG file opens with an 8-byte signature that has the letters PNG from its second byte on.
    EXPECT_EQ(png[1], 'P');

    // Starts at another size, so loading has to resize the texture as well as fill it.
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(loaded.GetPixel32(2, 1), (Color32{0, 0, 255, 128}));

    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(loaded.LoadImage(junk));
    EXPECT_FALSE(loaded.LoadImage({}));
    EXPECT_EQ(loaded.Width(), 3) << "bad bytes leave the texture as it was";

    Texture2D rgb(2, 1, TextureFormat::RGB24);
    Texture2D back(1, 1);
    // The source has no alpha and was never written, so it must come back as opaque black.
    ASSERT_TRUE(back.LoadImage(rgb.EncodeToPNG()));
    EXPECT_EQ(back.GetPixel32(1, 0), (Color32{0, 0, 0, 255}));
}

TEST(Texture2D, ReadPixelsTakesTheScreenOrTheActiveRenderTexture) {
    testing::HarnessOptions options;
    options.render = true;
    testing::Harness game(options);
    auto* root = ui::MakeCanvasRoot("Root");
    // Positions count from the centre of the canvas: (360 - 260, 640 - 540) puts the middle of the
    // image at (100, 100).
    auto* image = ui::MakeImage(root, "Red", "", {-260, -540}, {200, 200})->GetComponent<Image>();
    image->SetColor(Color::red());  // covers screen pixels 0..200 in both directions
    game.Frames(1);
    Texture2D copy(10, 10, TextureFormat::RGB24);
    // Straddles the image's right edge: columns 0 to 4 come from screen x 195 to 199, in the red,
    // and columns 5 to 9 from the background.
    copy.ReadPixels(Rect(195, 0, 10, 10), 0, 0);
    EXPECT_EQ(copy.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(copy.GetPixel32(9, 9), (Color32{20, 23, 41, 255}));

    // A camera drawn into a render texture, read back through the active texture.
    auto* camera = GameObject::Create("Capture")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color{0, 1, 0, 0.25f});
    auto target = std::make_shared<RenderTexture>(32, 16);
    camera->SetTargetTexture(target);
    camera->Render();
    RenderTexture::SetActive(target);
    Texture2D captured(32, 16);
    captured.ReadPixels(Rect(0, 0, 32, 16), 0, 0);
    // Must be undone, as the setting is static and later reads would still take the render texture
    // instead of the screen.
    RenderTexture::SetActive(nullptr);
    // 0.25 of 255 is 63.75, stored as 64.
    EXPECT_EQ(captured.GetPixel32(5, 5), (Color32{0, 255, 0, 64})) << "a render texture keeps the clear's alpha";
    EXPECT_EQ(game.PixelAt({100, 100}), (Color32{255, 0, 0, 255})) << "the screen is untouched";
}

} // namespace
