// The SDK's pages on their own camera above the games' UI camera, as at the cash-rain start-up: the
// loading page is up while the games show their retry dialog (sorting order 20000 on the UI camera).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using sdk::SceneType;
using sdk::SDKUIManager;

struct StartUp {
    engine::testing::Harness game{{.render = true}};
    Camera* uiCamera = nullptr;
    int retries = 0;

    StartUp() {
        sim::SdkDeviceService::Install(sim::DeviceScript::Parse("").value()).value();
        // The launcher scene's host object, without a camera child: it makes its own.
        GameObject::Create(sdk::SDKGaming::ObjectName)->AddComponent<sdk::SDKGaming>();

        auto* eye = GameObject::Create("UICamera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        uiCamera = eye->AddComponent<Camera>();
        uiCamera->SetOrthographicSize(6.4f);
        uiCamera->SetDepth(10);
        uiCamera->SetBackgroundColor(Color(0.1f, 0.1f, 0.15f, 1));

        auto* dialog = ui::MakeCanvasRoot("UITryAgain", 20000);
        auto* canvas = dialog->GetComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(uiCamera);
        auto* panel = ui::MakeImage(dialog, "Panel", "", {0, 0}, {560, 520});
        panel->GetComponent<Image>()->SetColor(Color(0.2f, 0.6f, 1, 1));
        auto* ok = ui::MakeButton(panel, "OkBtn", "Retry", {0, -170}, {240, 90});
        ok->GetComponent<Button>()->onClick.Add([this] { ++retries; });
        game.Frames(1);
    }
};

TEST(SDKPageCamera, TheHostObjectsCameraDrawsThePagesAboveTheGamesUICamera) {
    StartUp world;
    Camera* sdkCamera = SDKUIManager::Instance()->UICamera();
    ASSERT_NE(sdkCamera, nullptr);
    EXPECT_EQ(sdkCamera->GetGameObject(), GameObject::Find("SDKGaming/SDKCamera"));
    EXPECT_TRUE(sdkCamera->Orthographic());
    EXPECT_GT(sdkCamera->Depth(), world.uiCamera->Depth());
    EXPECT_EQ(sdkCamera->ClearFlags(), CameraClearFlags::Depth) << "what the games drew stays under the pages";

    const Color32 dialogAlone = world.game.PixelAt({360, 800});
    SDKUIManager::Instance()->ShowView(SceneType::Loading, nullptr);
    world.game.Frames(2);
    ASSERT_TRUE(world.game.Screenshot(::testing::TempDir() + "sdk-loading-over-retry.png"));
    auto* page = GameObject::Find("SDKGaming/JQLoadingView");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetComponent<Canvas>()->WorldCamera(), sdkCamera);
    EXPECT_EQ(page->GetComponent<Canvas>()->SortingOrder(), 1000) << "a top page's base: the bases order the pages only";

    // Seen over the dialog at order 20000: the page's dim darkens it, its box covers the middle.
    const Color32 dimmed = world.game.PixelAt({360, 800});
    EXPECT_LT(dimmed.b, dialogAlone.b - 60);
    const Color32 box = world.game.PixelAt({230, 600});
    EXPECT_NE(box, dimmed);
    EXPECT_NE(box, dialogAlone);
    EXPECT_LT(box.b, 100) << "the loading box";
}

TEST(SDKPageCamera, ATapOnTheRetryButtonUnderTheLoadingPageReachesIt) {
    StartUp world;
    SDKUIManager::Instance()->ShowView(SceneType::Loading, nullptr);
    world.game.Frames(1);
    ASSERT_TRUE(world.game.TapObject("UITryAgain/Panel/OkBtn"));
    EXPECT_EQ(world.retries, 1) << "the loading page dims but takes no taps";

    // A page that does take taps is above the games' dialog in hit order as it is in drawing.
    SDKUIManager::Instance()->HideView(SceneType::Loading);
    SDKUIManager::Instance()->ShowView(SceneType::AdLoad, nullptr);
    world.game.Frames(1);
    ASSERT_TRUE(world.game.TapObject("UITryAgain/Panel/OkBtn"));
    EXPECT_EQ(world.retries, 1) << "the advert-loading page keeps taps off the games";
}

} // namespace
