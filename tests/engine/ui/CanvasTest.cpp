/*
 * Checks how canvases turn a screen size into layout units, where they sit in the world, in what
 * order they draw and how a group affects what is below it. The geometry tests compare rects and
 * points directly. The drawing tests stack full-screen images and read one pixel after stepping a
 * frame, so a change of order or enablement shows in the next reading. Each test builds its
 * Harness before any object.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
namespace testing = engine::testing;

// The cast is unchecked: pass only objects whose transform is a RectTransform, such as those the
// ui builders make here.
RectTransform* RectOf(GameObject* o) { return static_cast<RectTransform*>(o->GetTransform()); }

// Tests that read pixels must pass true for render; the geometry tests leave it off.
testing::HarnessOptions Screen(int w, int h, bool render = false) {
    testing::HarnessOptions options;
    options.screenWidth = w;
    options.screenHeight = h;
    options.render = render;
    return options;
}

TEST(CanvasScaler, ScalesFromTheReferenceResolution) {
    using Mode = CanvasScaler::ScreenMatchMode;
    struct Case { int w, h; Mode mode; float match; float factor; };
    // The reference is 720 x 1280. For 1536 x 2048 the width ratio is 2.1333 and the height ratio
    // 1.6: match 0 takes the width, match 1 the height, Expand the smaller and Shrink the larger.
    // Match 0.5 takes the geometric mean, so for 1080 x 2340 it is sqrt(1.5 x 1.828125) = 1.65596.
    const Case cases[] = {
        {720, 1280, Mode::MatchWidthOrHeight, 0, 1},         {1080, 1920, Mode::MatchWidthOrHeight, 0, 1.5f},
        {1536, 2048, Mode::MatchWidthOrHeight, 0, 2.13333f}, {1536, 2048, Mode::MatchWidthOrHeight, 1, 1.6f},
        {1080, 2340, Mode::MatchWidthOrHeight, 0.5f, 1.65596f}, {1536, 2048, Mode::Expand, 0, 1.6f},
        {1536, 2048, Mode::Shrink, 0, 2.13333f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The screen size is fixed through the harness options, so every case needs a harness of
        // its own.
        testing::Harness harness(Screen(c.w, c.h));
        auto* root = ui::MakeCanvasRoot("Root");
        auto* scaler = root->GetComponent<CanvasScaler>();
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        auto* canvas = root->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
        // The root's rect is the screen in canvas units: 1536 x 2048 at a factor of 1.6 is 960 x
        // 1280.
        EXPECT_NEAR(RectOf(root)->GetRect().width, c.w / c.factor, 0.01f);
        EXPECT_NEAR(RectOf(root)->GetRect().height, c.h / c.factor, 0.01f);
    }
}

TEST(Canvas, OverlayCanvasCoversTheScreenInItsOwnUnits) {
    testing::Harness harness(Screen(1080, 1920));
    auto* root = ui::MakeCanvasRoot("Root");
    auto* corner = ui::MakeRect(root, "Corner", {}, {100, 100});
    // With both anchors and the pivot at the top right, a zero position puts the box's top-right
    // corner on its parent's.
    RectOf(corner)->SetAnchorMin({1, 1});
    RectOf(corner)->SetAnchorMax({1, 1});
    RectOf(corner)->SetPivot({1, 1});
    const auto corners = RectOf(corner)->GetWorldCorners();
    EXPECT_NEAR(corners[2].x, 1080, 0.01f);  // top-right of the box is the screen's top-right
    EXPECT_NEAR(corners[2].y, 1920, 0.01f);
    EXPECT_NEAR(corners[0].x, 1080 - 150, 0.01f);  // 100 canvas units are 150 pixels

    Vector2 local;
    // An overlay canvas has no camera, so null is passed; the middle of the screen is the root's
    // local origin.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(root), {540, 960}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 0.01f);
    // The box covers 930 to 1080 across and 1770 to 1920 up, so 1000 is inside it and 900 is left
    // of it.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(corner), {1000, 1850}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(corner), {900, 1850}, nullptr));
}

TEST(Canvas, CameraCanvasSitsAtThePlaneDistanceOfItsCamera) {
    testing::Harness harness;
    auto* cameraObject = GameObject::Create("UICamera");
    cameraObject->GetTransform()->SetPosition({3, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // The size is half the height of the view, so 6.4 makes it 12.8 units high.
    camera->SetOrthographicSize(6.4f);
    auto* root = ui::MakeCanvasRoot("Root");
    auto* canvas = root->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    auto* item = ui::MakeRect(root, "Item", {100, -200}, {50, 50});

    EXPECT_EQ(canvas->EventCamera(), camera);
    const Vector3 world = RectOf(item)->Position();
    EXPECT_NEAR(world.x, 3 + 100 * 0.01f, 1e-3f);  // 12.8 world units over 1280 pixels
    EXPECT_NEAR(world.y, -2, 1e-3f);
    // The camera stands at z -10, so 90 means a plane distance of 100, which this test leaves at
    // its default.
    EXPECT_NEAR(world.z, 90, 1e-3f);
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, world);
    // The camera's own x of 3 cancels out: the item is 100 right of and 200 below the screen's
    // middle, (360, 640).
    EXPECT_NEAR(screen.x, 460, 0.01f);
    EXPECT_NEAR(screen.y, 440, 0.01f);
    Vector2 local;
    // The point is 10 pixels right of and above the item's centre at (460, 440), and one pixel is
    // one canvas unit here.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(item), {470, 450}, camera, local));
    EXPECT_NEAR(local.x, 10, 1e-2f);
    EXPECT_NEAR(local.y, 10, 1e-2f);

    // The camera moves: the canvas follows at the next frame.
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    harness.Frames(1);
    EXPECT_NEAR(RectOf(item)->Position().x, 1, 1e-3f);
}

// Full-screen images on canvases; the pixel in the middle says which one drew last.
struct Layers {
    // Without a parent this makes a root canvas, with one a nested canvas inside it. The image is
    // a child either way, so switching off the returned object or its canvas hides the image.
    GameObject* Add(const char* name, int order, Color color, GameObject* parent = nullptr) {
        GameObject* root = parent ? ui::MakeStretched(parent, name) : ui::MakeCanvasRoot(name, order);
        if (parent) root->AddComponent<Canvas>()->SetSortingOrder(order);
        auto* image = ui::MakeStretched(root, std::string(name) + "Image")->AddComponent<Image>();
        image->SetColor(color);
        return root;
    }
};

// Steps a frame first, because the pixel comes from what was last drawn. The point is the middle
// of a 720 x 1280 screen only.
Color32 Middle(testing::Harness& harness) {
    harness.Frames(1);
    return harness.PixelAt({360, 640});
}

TEST(Canvas, CanvasesDrawInSortingOrderAndNestedOnesWithTheirParentUnlessTheyOverride) {
    testing::Harness harness(Screen(720, 1280, true));
    Layers layers;
    auto* red = layers.Add("Red", 5, Color::red());
    auto* blue = layers.Add("Blue", 1, Color::blue());
    EXPECT_EQ(Middle(harness), (Color32{255, 0, 0, 255}));

    // Red drops from 5 to 0, below Blue's 1.
    red->GetComponent<Canvas>()->SetSortingOrder(0);
    EXPECT_EQ(Middle(harness), (Color32{0, 0, 255, 255}));

    red->GetComponent<Canvas>()->SetSortingOrder(5);
    // Green's own 10 does not count yet: it draws with Blue at 1, under Red at 5.
    auto* nested = layers.Add("Green", 10, Color::green(), blue);
    EXPECT_EQ(Middle(harness), (Color32{255, 0, 0, 255})) << "a nested canvas draws in its parent's batch";
    nested->GetComponent<Canvas>()->SetOverrideSorting(true);
    EXPECT_EQ(Middle(harness), (Color32{0, 255, 0, 255})) << "overriding, it draws at its own order";
    EXPECT_EQ(Canvas::DrawOrder().back(), nested->GetComponent<Canvas>());

    red->GetComponent<Canvas>()->SetEnabled(false);
    nested->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Middle(harness), (Color32{0, 0, 255, 255})) << "a disabled canvas hides what it holds";
}

TEST(Canvas, OverlayCanvasesDrawAboveCameraCanvasesWhateverTheirOrder) {
    testing::Harness harness(Screen(720, 1280, true));
    auto* camera = GameObject::Create("UICamera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    Layers layers;
    // The orders are far apart the wrong way round, so blue on top shows that the render mode is
    // compared before the order.
    auto* behind = layers.Add("Camera", 100, Color::red());
    behind->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    behind->GetComponent<Canvas>()->SetWorldCamera(camera);
    auto* overlay = layers.Add("Overlay", -5, Color::blue());
    EXPECT_EQ(Middle(harness), (Color32{0, 0, 255, 255}));
    // Taking the overlay away shows that the red canvas was being drawn underneath.
    overlay->SetActive(false);
    EXPECT_EQ(Middle(harness), (Color32{255, 0, 0, 255}));
    camera->SetEnabled(false);
    EXPECT_EQ(Middle(harness), (Color32{20, 23, 41, 255})) << "nothing shows a canvas whose camera is off";
}

TEST(CanvasGroup, FadesItsSubtreeAndStopsPointersUnlessAGroupBelowIgnoresIt) {
    testing::Harness harness(Screen(720, 1280, true));
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // On black, white at half alpha reads as about 128, with a little room for rounding.
    camera->SetBackgroundColor(Color::black());
    auto* root = ui::MakeCanvasRoot("Root");
    auto* panel = ui::MakeStretched(root, "Panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = ui::MakeStretched(panel, "White")->AddComponent<Image>();
    group->SetAlpha(0.5f);
    const Color32 half = Middle(harness);
    EXPECT_NEAR(half.r, 128, 2);

    EXPECT_TRUE(image->Raycast({360, 640}, nullptr));
    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(image->Raycast({360, 640}, nullptr));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(image->GetGameObject()));
    // The panel's group still has alpha 0.5 and blocks no raycasts; the image's own group keeps
    // its defaults and cuts that influence off.
    auto* own = image->GetGameObject()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(image->Raycast({360, 640}, nullptr));
    EXPECT_EQ(Middle(harness).r, 255) << "ignoring its parents, the image is opaque again";
}

} // namespace
