#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Canvas points, world points and screen points of one spot agree, on a camera canvas (a world unit
// is 100 layout pixels at the reference, whichever side the scaler matches on its screen) and on
// an overlay canvas (the world is the screen).
TEST(RectTransformUtility, CanvasWorldAndScreenPointsOfOneSpotAgree) {
    struct Case { const char* name; int w, h; float match; bool camera; float worldPerUnit; };
    const Case cases[] = {
        {"phone, camera", 720, 1280, 0, true, 0.01f},      {"tall phone, camera", 1080, 1920, 0, true, 0.01f},
        {"tablet, camera", 1536, 2048, 1, true, 0.01f},    {"tablet by width, camera", 1536, 2048, 0, true, 0.0133333f},
        {"tablet, overlay", 1536, 2048, 1, false, 1.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::HarnessOptions options;
        options.screenWidth = c.w;
        options.screenHeight = c.h;
        engine::testing::Harness harness(options);
        GameObject* root = ui::MakeCanvasRoot("View");
        root->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        auto* canvas = root->GetComponent<Canvas>();
        Camera* camera = nullptr;
        if (c.camera) {
            GameObject* eye = GameObject::Create("UICamera");
            eye->GetTransform()->SetPosition({5, -2, -10});
            camera = eye->AddComponent<Camera>();  // the default size is the reference's
            canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        GameObject* nested = ui::MakeRect(ui::MakeRect(root, "Panel", {50, 50}), "Item", {100, -200});
        auto* inner = nested->AddComponent<Canvas>();  // a nested canvas answers for its root

        EXPECT_NEAR(RectTransformUtility::WorldUnitsPerCanvasUnit(inner), c.worldPerUnit, 1e-5f);
        const Vector3 world = RectTransformUtility::CanvasToWorldPoint(inner, {150, -150});
        ExpectNear(world, nested->GetTransform()->Position(), 1e-3f);
        const Vector2 back = RectTransformUtility::WorldToCanvasPoint(canvas, world + Vector3(0, 0, 3));
        EXPECT_NEAR(back.x, 150, 1e-2f);
        EXPECT_NEAR(back.y, -150, 1e-2f);

        // 150 layout pixels right of the middle are 150 x scale factor screen pixels right of it.
        const float scale = canvas->ScaleFactor();
        const Vector2 screen = RectTransformUtility::CanvasPointToScreenPoint(canvas, {150, -150});
        EXPECT_NEAR(screen.x, c.w / 2.0f + 150 * scale, 0.05f);
        EXPECT_NEAR(screen.y, c.h / 2.0f - 150 * scale, 0.05f);
        EXPECT_EQ(RectTransformUtility::WorldToScreenPoint(camera, world), screen);
        Vector2 canvasPoint;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToCanvasPoint(inner, screen, canvasPoint));
        EXPECT_NEAR(canvasPoint.x, 150, 1e-2f);
        EXPECT_NEAR(canvasPoint.y, -150, 1e-2f);
        const Vector3 onPlane = RectTransformUtility::ScreenPointToWorldPoint(camera, screen, c.camera ? 100 : 0);
        ExpectNear(onPlane, world, 1e-3f);
    }
}

} // namespace
