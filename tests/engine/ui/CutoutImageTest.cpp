/*
 * Checks that a cut-out image lets taps and colour through its hole and blocks both around it, and
 * that the hole follows the values written to the image's material. Each test starts a Harness,
 * builds an Overlay and shapes the hole through Round, Square or the material itself. It then
 * compares the hole read back, the button's click count or screen pixels with positions worked out
 * just inside and outside the edge. The Harness is declared before the Overlay, so it exists first
 * and is destroyed last. The tests that read pixels also turn rendering on.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CutoutImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "tests/engine/ui/SampleScreen.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace engine;

// The reference screen at scale 1: canvas units are screen pixels, the canvas centre is (360, 640).
constexpr Vector2 kCentre{360, 640};

// A white screen with a large button on it, under a full-screen dim layer with a cut-out.
struct Overlay {
    // The initializers run in this order, and the later ones need the canvas to exist. The order
    // is also the drawing order: the dim layer comes last, so it lies over the button and meets a
    // tap first.
    GameObject* canvas = ui::MakeCanvasRoot("Guide");
    GameObject* background = ui::MakeStretched(canvas, "Background");
    // Centred on the point the tests use for the hole and reaching 300 units each way, so taps up
    // to 200 units off centre are still over the button. A missing click then means that the dim
    // layer stopped the tap.
    GameObject* button = ui::MakeImage(canvas, "Below", "", {-100, 200}, {600, 600});
    GameObject* dim = ui::MakeStretched(canvas, "Dim");
    CutoutImage* mask = nullptr;
    int clicks = 0;

    Overlay() {
        background->AddComponent<Image>()->SetRaycastTarget(false);
        button->GetComponent<Image>()->SetColor(Color(0.8f, 0.9f, 1.0f, 1));
        // The callback keeps a pointer to this Overlay, so the object must stay where it was built
        // and not be copied or moved while taps can arrive.
        button->AddComponent<Button>()->onClick.Add([this] { ++clicks; });
        mask = dim->AddComponent<CutoutImage>();
        mask->SetColor(Color(0, 0, 0, 0.75f));
    }
    // A round hole as the overlays make it: centre, mode, then the radius.
    void Round(Vector2 center, float radius) const {
        // The values go into the material and not into the image, so another image that holds the
        // same material gets the same hole.
        mask->GetMaterial()->SetVector("_Center", Vector4(center.x, center.y, 0, 0));
        mask->GetMaterial()->SetFloat("_MaskMode", 0);
        mask->GetMaterial()->SetFloat("_Radius", radius);
    }
    // Takes half sizes: {150, 50} makes a hole 300 wide and 100 high. It leaves any radius from an
    // earlier Round in the material, and the mode written last in the method selects the
    // rectangle.
    void Square(Vector2 center, Vector2 halfSize) const {
        mask->GetMaterial()->SetVector("_Center", Vector4(center.x, center.y, 0, 0));
        mask->GetMaterial()->SetVector("_RectangleSize", Vector4(halfSize.x, halfSize.y, 0, 0));
        mask->GetMaterial()->SetFloat("_MaskMode", 1);
    }
};

// Black at alpha 0.75 leaves a quarter of what is below: white falls from 255 to about 64 and the
// button's red from 204 to about 51. The limit of 128 lies well between the two groups.
bool Dimmed(Color32 pixel) { return pixel.r < 128; }

TEST(CutoutImage, TapsInsideTheHolePassThroughAndTapsOutsideAreStopped) {
    engine::testing::Harness game;
    Overlay overlay;
    const Vector2 hole{-100, 200};  // canvas units: the screen point (260, 840), the button's centre
    const Vector2 at = kCentre + hole;
    const float r = 90;
    overlay.Round(hole, r);
    game.Frames(1);

    struct Case { Vector2 offset; bool reaches; };
    // Splits a distance evenly over x and y. For 91 that is about 64.3 each way, which a square of
    // half size 90 would still let through, so the diagonal cases tell a circle from its bounding
    // box.
    const float diagonal = 1 / std::sqrt(2.0f);
    const Case round[] = {{{r - 1, 0}, true}, {{r + 1, 0}, false}, {{0, -(r - 1)}, true}, {{0, -(r + 1)}, false},
                          {{-(r - 1) * diagonal, (r - 1) * diagonal}, true}, {{-(r + 1) * diagonal, (r + 1) * diagonal}, false},
                          {{0, 0}, true}};
    for (const auto& c : round) {
        SCOPED_TRACE(::testing::Message() << "round hole, offset " << c.offset.x << ", " << c.offset.y);
        // The counter is never reset, so each case looks at the difference its own tap makes.
        const int before = overlay.clicks;
        game.Tap(at + c.offset);
        EXPECT_EQ(overlay.clicks - before, c.reaches ? 1 : 0);
    }

    // The rectangle's size is its half width and half height: from the centre to its edges.
    overlay.Square(hole, {150, 50});
    game.Frames(1);
    // The first two points lie one unit inside opposite corners. They would miss if the size were
    // read as full width and height, with edges at 75 and 25.
    const Case square[] = {{{149, 49}, true}, {{-149, -49}, true}, {{151, 0}, false}, {{0, 51}, false}, {{-151, -51}, false}};
    for (const auto& c : square) {
        SCOPED_TRACE(::testing::Message() << "square hole, offset " << c.offset.x << ", " << c.offset.y);
        const int before = overlay.clicks;
        game.Tap(at + c.offset);
        EXPECT_EQ(overlay.clicks - before, c.reaches ? 1 : 0);
    }

    // Switched off, the dim layer stops nothing; with no hole it stops every tap.
    overlay.mask->SetRaycastTarget(false);
    // This point is 200 units from the hole's centre, outside the 150 half width, so a click here
    // can't come through the hole.
    game.Tap(at + Vector2{200, 0});
    // Four round cases, two square cases and the tap just made come to 7.
    EXPECT_EQ(overlay.clicks, 7);
    overlay.mask->SetRaycastTarget(true);
    // Raycasts are on again before the material goes, so the tap at the old hole's centre is
    // stopped by the dim layer, and the count stays at 7.
    overlay.mask->SetMaterial(nullptr);
    game.Tap(at);
    EXPECT_EQ(overlay.clicks, 7);
}

TEST(CutoutImage, TheRadiusIsWhicheverOfItsTwoNamesWasWrittenLast) {
    engine::testing::Harness game;
    Overlay overlay;
    // Refers to the material the mask has at this point. Once SetMaterial puts another one in
    // place further down, writes through this reference no longer describe the mask's hole.
    auto& material = *overlay.mask->GetMaterial();
    EXPECT_EQ(overlay.mask->CurrentHole().shape, CutoutImage::Hole::Shape::None) << "nothing written yet";
    overlay.Round({0, 0}, 300);
    EXPECT_EQ(overlay.mask->CurrentHole().radius, 300);
    material.SetFloat("_Silder", 200);
    EXPECT_EQ(overlay.mask->CurrentHole().radius, 200);
    material.SetFloat("_Radius", 250);  // a new step starts large again
    EXPECT_EQ(overlay.mask->CurrentHole().radius, 250);
    material.SetFloat("_Silder", 0);
    EXPECT_EQ(overlay.mask->CurrentHole().shape, CutoutImage::Hole::Shape::None) << "a radius of 0 is no hole";
    // NaN compares false with everything, so a plain check for a radius of 0 or less would not
    // catch it. It has to count as no hole too.
    material.SetFloat("_Silder", std::nanf(""));
    EXPECT_EQ(overlay.mask->CurrentHole().shape, CutoutImage::Hole::Shape::None);

    // A material given to two images cuts both; the hole follows the image's own canvas units.
    auto shared = std::make_shared<Material>("materialY");
    shared->SetFloat("_Radius", 40);
    overlay.mask->SetMaterial(shared);
    GameObject* half = ui::MakeRect(overlay.canvas, "Half", {100, 0}, {400, 400});
    // The image sits at x = 100 with scale 0.5, so the canvas centre is at (0 - 100) / 0.5 = -200
    // in its own units, and the radius of 40 becomes 40 / 0.5 = 80.
    half->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* second = half->AddComponent<CutoutImage>();
    second->SetMaterial(shared);
    EXPECT_EQ(overlay.mask->CurrentHole().radius, 40);
    EXPECT_TRUE(second->CurrentHole().center == Vector2(-200, 0));
    EXPECT_FLOAT_EQ(second->CurrentHole().radius, 80);
    // InHole takes a point in the image's own units, so 79 and 81 lie on either side of the scaled
    // radius of 80.
    EXPECT_TRUE(second->InHole({-200 + 79, 0}));
    EXPECT_FALSE(second->InHole({-200 + 81, 0}));
}

TEST(CutoutImage, OnACameraCanvasOfALargerScreenTheHoleIsInCanvasUnits) {
    engine::testing::HarnessOptions options;
    options.render = true;
    options.screenWidth = 1080;  // 1.5 screen pixels to a canvas unit
    options.screenHeight = 1920;
    engine::testing::Harness game(options);
    auto* cameraObject = GameObject::Create("UICamera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    Overlay overlay;
    auto* canvas = overlay.canvas->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    overlay.Round({-100, 200}, 90);
    game.Frames(2);
    uitest::KeepShot("cutout-camera");
    // The screen's centre is (540, 960), and the hole's offset (-100, 200) grows by 1.5 to (-150,
    // 300).
    const Vector2 at{540 - 150, 960 + 300};
    const float r = 90 * 1.5f;  // in screen pixels
    struct Case { Vector2 offset; bool reaches; };
    const Case cases[] = {{{r - 2, 0}, true}, {{r + 2, 0}, false}, {{0, r - 2}, true}, {{0, -(r + 2)}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        // Picture and input are tested at the same point, so a hole drawn in one place and tapped
        // in another would fail.
        EXPECT_EQ(Dimmed(game.PixelAt(at + c.offset)), !c.reaches);
        const int before = overlay.clicks;
        game.Tap(at + c.offset);
        EXPECT_EQ(overlay.clicks - before, c.reaches ? 1 : 0);
    }
}

// Shrinks the hole toward its goal each frame the way the tutorial overlays do: smooth-damped over
// 0.4 s, written under the radius's second name, nothing written once it has settled.
class HoleShrinker : public Behaviour {
public:
    Ref<CutoutImage> mask;
    // The velocity is carried from frame to frame as SmoothDamp's state. Resetting it would make
    // the movement start from rest again.
    float goal = 0, current = 0, velocity = 0;

protected:
    void Update() override {
        const float next = Mathf::SmoothDamp(current, goal, velocity, 0.4f, Time::DeltaTime());
        // Returns before storing the value, so a settled shrinker leaves the material alone and
        // later writes by others stand.
        if (Mathf::Approximately(next, current)) return;
        current = next;
        if (auto* image = mask.Get()) image->GetMaterial()->SetFloat("_Silder", current);
    }
};

TEST(CutoutImage, TheHoleShrinksSmoothlyFromTheWholeScreenToItsTarget) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness game(options);
    Overlay overlay;
    const Vector2 hole{-100, 200};
    const Vector2 at = kCentre + hole;
    // The farthest corner is about 460 across and 840 down from the hole's centre at (260, 840),
    // or about 958 away, which is less than 1000.
    const float goal = 90, start = 1000;  // the start reaches past every corner of the screen
    // Writes the radius under its first name. The shrinker's later writes under the second name
    // take over, because the last one written counts.
    overlay.Round(hole, start);
    auto* shrinker = overlay.canvas->AddComponent<HoleShrinker>();
    shrinker->mask = Ref<CutoutImage>(overlay.mask);
    shrinker->goal = goal;
    shrinker->current = start;

    game.Frames(1);
    float last = overlay.mask->CurrentHole().radius;
    EXPECT_LT(last, start);
    EXPECT_FALSE(Dimmed(game.PixelAt({8, 8}))) << "at first the hole is as large as the screen";
    const Vector2 ring = at + Vector2{0, -300};  // between the start and the goal
    bool ringDimmed = false;
    int frames = 1;
    // Stops half a unit short of the goal, while the radius still falls measurably each frame, so
    // the strict comparison below holds. The cap of 200 ends the loop if the hole never gets
    // there.
    for (; frames < 200 && last > goal + 0.5f; ++frames) {
        game.Frames(1);
        const float radius = overlay.mask->CurrentHole().radius;
        EXPECT_LT(radius, last) << "frame " << frames;
        EXPECT_GE(radius, goal) << "frame " << frames;
        // What the player sees follows the radius of the frame.
        const bool dimmed = Dimmed(game.PixelAt(ring));
        // Within 2 pixels of the ring point the edge may fall on either side of the pixel, so
        // those frames are not judged.
        if (std::fabs(radius - 300) > 2) {
            EXPECT_EQ(dimmed, radius < 300) << "frame " << frames << ", radius " << radius;
        }
        ringDimmed = ringDimmed || dimmed;
        if (frames == 10) {
            uitest::KeepShot("cutout-shrinking");
            EXPECT_GT(radius, 300) << "a third of a second in, the hole is still wide";
            EXPECT_LT(radius, start * 0.8f);
        }
        last = radius;
    }
    EXPECT_TRUE(ringDimmed);
    EXPECT_GT(frames, 20) << "smooth, not a jump";
    EXPECT_LT(frames, 120) << "settles in a few seconds";
    // Runs on past the loop's end to show that the radius stays at the goal and does not drift or
    // overshoot.
    game.Frames(60);
    EXPECT_NEAR(overlay.mask->CurrentHole().radius, goal, 0.5f);

    EXPECT_FALSE(Dimmed(game.PixelAt(at))) << "the button shows through the hole";
    EXPECT_FALSE(Dimmed(game.PixelAt(at + Vector2{goal - 3, 0})));
    EXPECT_TRUE(Dimmed(game.PixelAt(at + Vector2{goal + 3, 0})));
    EXPECT_TRUE(Dimmed(game.PixelAt(at + Vector2{0, -(goal + 3)})));
    for (Vector2 corner : {Vector2{0, 0}, Vector2{719, 0}, Vector2{0, 1279}, Vector2{719, 1279}})
        EXPECT_TRUE(Dimmed(game.PixelAt(corner))) << "to the screen's last pixel: " << corner.x << ", " << corner.y;
    uitest::KeepShot("cutout-round");
    testsupport::TempDir dir;
    EXPECT_TRUE(game.Screenshot(dir.Path() / "cutout.png"));

    // The shrinker has settled by now, so it no longer writes to the material while the rectangle
    // is shown.
    overlay.Square(hole, {150, 50});
    game.Frames(1);
    uitest::KeepShot("cutout-square");
    EXPECT_FALSE(Dimmed(game.PixelAt(at + Vector2{147, 47})));
    EXPECT_TRUE(Dimmed(game.PixelAt(at + Vector2{153, 0})));
    EXPECT_TRUE(Dimmed(game.PixelAt(at + Vector2{0, 53})));
}

} // namespace
