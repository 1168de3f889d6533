/*
 * Checks the geometry that Image and RawImage build for their sprite or texture, mostly by
 * measuring the triangle mesh. Make puts an image in the middle of the fixture's canvas, the tests
 * change its settings, and Area and Bounds reduce the resulting vertices to numbers. Mesh
 * positions are relative to the image's centre, so a 100 by 100 image runs from -50 to 50. The
 * expected values follow from sprite size, pixels per unit and borders. One test covers pointer
 * hits against the texture's alpha instead.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace engine;

// Makes an opaque white sprite over the whole texture, with its pivot in the middle. The ppu value
// sets how many sprite pixels make up 100 canvas units, and the border is empty unless a test
// needs slices.
std::shared_ptr<Sprite> SolidSprite(int w, int h, float ppu = 100, SpriteBorder border = {}) {
    auto texture = std::make_shared<Texture2D>("solid", w, h);
    for (auto& p : texture->Pixels()) p = {255, 255, 255, 255};
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0.5f, 0.5f}, ppu, border);
}

// The area a triangle stream covers.
float Area(const std::vector<UIVertex>& mesh) {
    float area = 0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round for an empty
    // mesh.
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        const Vector3 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
        // Half the cross product of two edges. For (0,0), (4,0), (0,3) that is 12 / 2 = 6. The
        // absolute value makes the winding irrelevant, but overlapping triangles count twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

Rect Bounds(const std::vector<UIVertex>& mesh) {
    // Starts inside out, so the first vertex sets all four edges. An empty mesh would keep these
    // values and give a negative size.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : mesh) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

class ImageTest : public ::testing::Test {
protected:
    Image* Make(Vector2 size) {
        return ui::MakeImage(root, "Image", "", {}, size)->GetComponent<Image>();
    }
    engine::testing::Harness harness;
    // Declared after the harness, since members are built in order and the canvas needs a running
    // harness.
    GameObject* root = ui::MakeCanvasRoot("Root");
};

TEST_F(ImageTest, NativeSizeAndPreserveAspectFollowTheSprite) {
    Image* image = Make({100, 100});
    image->SetSprite(SolidSprite(64, 32, 200));
    image->SetNativeSize();
    // 64 / 200 * 100 = 32 and 32 / 200 * 100 = 16.
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), (Vector2{32, 16})) << "200 sprite pixels per 100 canvas units";

    image->GetRectTransform()->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    const Rect drawn = Bounds(image->Mesh());
    // The sprite is twice as wide as high, so the width fills the 100 units and the height becomes
    // 50, centred.
    EXPECT_NEAR(drawn.width, 100, 1e-3f);
    EXPECT_NEAR(drawn.height, 50, 1e-3f);
    EXPECT_NEAR(drawn.center().y, 0, 1e-3f);
}

TEST_F(ImageTest, SlicedKeepsItsBordersAndShrinksThemWhenTheyDoNotFit) {
    Image* image = Make({200, 100});
    image->SetSprite(SolidSprite(32, 32, 100, {8, 8, 8, 8}));
    image->SetType(Image::Type::Sliced);
    const auto& mesh = image->Mesh();
    // Three by three cells of two triangles each. Being an assertion, it stops the test before the
    // first six vertices are taken from a shorter mesh.
    ASSERT_EQ(mesh.size(), 9u * 6);
    EXPECT_EQ(Bounds({mesh.begin(), mesh.begin() + 6}), Rect(-100, -50, 8, 8)) << "the bottom-left corner stays 8 units";
    EXPECT_NEAR(Area(mesh), 200 * 100, 1e-2f);

    image->SetFillCenter(false);
    EXPECT_EQ(image->Mesh().size(), 8u * 6);
    image->GetRectTransform()->SetSizeDelta({10, 100});
    // The borders want 16 units and have 10, so each shrinks by 10 / 16, from 8 to 5.
    EXPECT_EQ(Bounds({image->Mesh().begin(), image->Mesh().begin() + 6}).width, 5) << "8 + 8 squeezed into 10";
}

TEST_F(ImageTest, TiledRepeatsTheSpriteAndCropsTheLastTile) {
    Image* image = Make({150, 64});
    image->SetSprite(SolidSprite(64, 64));
    image->SetType(Image::Type::Tiled);
    const auto& mesh = image->Mesh();
    // 64 + 64 + 22 fill the width of 150, and the height takes one tile.
    ASSERT_EQ(mesh.size(), 3u * 6);
    float maxU = 0;
    // Vertices 12 to 17 are the third tile. It shows 22 of 64 pixels, so its u must end at 22 / 64
    // and not be squeezed to reach 1.
    for (size_t i = 12; i < 18; ++i) maxU = std::max(maxU, mesh[i].uv0.x);
    EXPECT_NEAR(maxU, 22.0f / 64, 1e-4f);
}

TEST_F(ImageTest, FillsCoverTheirShareOfTheRectangle) {
    struct Case { Image::FillMethod method; int origin; bool clockwise; float amount; float share; Rect bounds; };
    using M = Image::FillMethod;
    // Area and bounds are both needed: the half filled Radial90 case is a triangle with the bounds
    // of the full square but half its area. In the first case a quarter from the right leaves x
    // from 25 to 50.
    const Case cases[] = {
        {M::Horizontal, 1, true, 0.25f, 0.25f, Rect(25, -50, 25, 100)},       // from the right
        {M::Vertical, 0, true, 0.5f, 0.5f, Rect(-50, -50, 100, 50)},          // from the bottom
        {M::Radial360, 2, true, 0.25f, 0.25f, Rect(0, 0, 50, 50)},            // top, clockwise: top-right quarter
        {M::Radial360, 2, false, 0.25f, 0.25f, Rect(-50, 0, 50, 50)},         // top, anticlockwise: top-left
        {M::Radial360, 0, true, 0.125f, 0.125f, Rect(-50, -50, 50, 50)},      // bottom, clockwise: towards the left
        {M::Radial360, 1, true, 0.5f, 0.5f, Rect(-50, -50, 100, 50)},         // right, clockwise: the bottom half
        {M::Radial180, 0, true, 0.5f, 0.5f, Rect(-50, -50, 50, 100)},         // bottom edge: the left half
        {M::Radial90, 0, true, 0.5f, 0.5f, Rect(-50, -50, 100, 100)},         // the upper-left triangle
        {M::Radial360, 2, true, 1.0f, 1.0f, Rect(-50, -50, 100, 100)},
    };
    // One image serves all the cases, so each change of a setting must also renew the mesh.
    Image* image = Make({100, 100});
    image->SetType(Image::Type::Filled);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + static_cast<int>(c.amount * 8));
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        EXPECT_NEAR(Area(image->Mesh()), c.share * 100 * 100, 0.5f);
        const Rect b = Bounds(image->Mesh());
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
    }
    image->SetFillAmount(0);
    EXPECT_TRUE(image->Mesh().empty());
}

TEST_F(ImageTest, AlphaThresholdLetsPointersThroughTransparentParts) {
    auto texture = std::make_shared<Texture2D>("half", 10, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel32(x, y, {255, 255, 255, static_cast<std::uint8_t>(x < 5 ? 0 : 255)});
    Image* image = Make({100, 100});
    image->SetSprite(Sprite::FromTexture(texture, "half"));
    // The image spans x from 310 to 410, ten units to a texture column. So 340 falls on column 3,
    // which is transparent, and 380 on column 7, which is opaque.
    const Vector2 left{340, 640}, right{380, 640};  // the image sits in the middle of the 720 x 1280 screen
    EXPECT_TRUE(image->Raycast(left, nullptr)) << "no threshold: the whole rectangle counts";
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_FALSE(image->Raycast(left, nullptr));
    EXPECT_TRUE(image->Raycast(right, nullptr));
}

TEST_F(ImageTest, RawImageShowsItsUvRect) {
    auto* raw = ui::MakeRect(root, "Raw", {}, {80, 40})->AddComponent<RawImage>();
    auto texture = std::make_shared<Texture2D>("t", 64, 32);
    raw->SetTexture(texture);
    raw->SetUvRect(Rect(0.5f, 0, 0.5f, 1));
    raw->SetNativeSize();
    // Half of the 64 pixel width is shown, so the native size is 32 by 32.
    EXPECT_EQ(raw->GetRectTransform()->SizeDelta(), (Vector2{32, 32}));
    const auto& mesh = raw->Mesh();
    ASSERT_EQ(mesh.size(), 6u);
    // The first vertex is the lower left corner and the third the upper right, so together they
    // give the whole UV range.
    EXPECT_EQ(mesh[0].uv0, (Vector2{0.5f, 0}));
    EXPECT_EQ(mesh[2].uv0, (Vector2{1, 1}));
    EXPECT_EQ(raw->MainTexture(), texture);
}

} // namespace
