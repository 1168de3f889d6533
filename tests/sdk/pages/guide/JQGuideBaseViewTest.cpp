// The guide overlays over a page as a player meets them: the overlay one order above the page, the
// lifted button above the overlay and the hand above that, a routed tap that does the button's own
// work first, and a page that gets its button back whichever way the guide ends.
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/guide/JQGuideView.h"
#include "sdk/pages/guide/JQGuideView_ButtonClick.h"
#include "sim/DeviceScript.h"
#include "tests/support/sdk/SdkHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sdk::JQGuideView_ButtonClick;
using sdk::SceneCommonType;

// An SDK host and a page of its own at a given sorting order, with one button that records its taps.
struct GuideWorld {
    // Rendering is on for the screenshot in the first test. Declared first, so the engine is
    // running before the constructor makes the host and the page, and is torn down after the other
    // members. The raw pointers below own nothing.
    engine::testing::Harness game{{.render = true}};
    engine::GameObject* page = nullptr;
    engine::Button* button = nullptr;
    std::vector<std::string> taps;

    explicit GuideWorld(int pageOrder) {
        testsupport::MakeSdkHost();
        page = engine::ui::MakeCanvasRoot("TestPage", pageOrder);
        // On the SDK pages' camera, as the pages that open guides are.
        if (auto* camera = sdk::SDKUIManager::Instance()->UICamera()) {
            auto* canvas = page->GetComponent<engine::Canvas>();
            canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
            canvas->SetWorldCamera(camera);
        }
        auto* floor = engine::ui::MakeStretched(page, "PageFloor");
        floor->AddComponent<engine::Image>()->SetColor({0.2f, 0.3f, 0.5f, 1});
        // Covers the whole page beneath the button, so a tap that slips through an overlay leaves
        // "floor" in the list instead of vanishing unseen.
        floor->AddComponent<engine::Button>()->onClick.Add([this] { taps.push_back("floor"); });
        auto* object = engine::ui::MakeImage(page, "PageButton", "", {0, 200}, {300, 120});
        button = object->AddComponent<engine::Button>();
        button->onClick.Add([this] { taps.push_back("own"); });
        game.Frames(1);
    }
    // Gives -1 for a missing object, one without a canvas of its own and one whose canvas is
    // disabled. The page's button has none until a guide lifts it, so -1 reads as "not lifted".
    static int OrderOf(engine::GameObject* object) {
        auto* canvas = object ? object->GetComponent<engine::Canvas>() : nullptr;
        return canvas && canvas->Enabled() ? canvas->SortingOrder() : -1;
    }
    // Speaks only for the button-click guide; a view that is gone and one that is merely hidden
    // both give false.
    static bool Shows() {
        auto* view = sdk::SDKUIManager::Instance()->GetView(SceneCommonType::GuideView_ButtonClick);
        return view && view->ActiveInHierarchy();
    }
};

// The orders build on the page's: page 100, overlay 101, button 102, hand 103. The button must lie
// above the lock mask, or the mask would swallow its tap as well.
TEST(GuideViewButtonClick, OpensOneAboveThePageLiftsTheButtonAndTheHandAboveIt) {
    GuideWorld world(100);
    auto* guide = JQGuideView_ButtonClick::ShowView(world.button, true);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->OverlayOrder(), 101);
    world.game.Step(0.2f);
    EXPECT_EQ(GuideWorld::OrderOf(world.button->GetGameObject()), 102);
    EXPECT_EQ(GuideWorld::OrderOf(guide->guideHand.Get()), 103);
    EXPECT_TRUE(guide->LockMask->ActiveSelf());
    world.game.Screenshot(std::filesystem::temp_directory_path() / "guide_button_click.png");

    // The lock mask swallows a tap beside the button: the page hears nothing, the guide stays up.
    world.game.Tap({360, 200});
    EXPECT_TRUE(world.taps.empty());
    EXPECT_TRUE(GuideWorld::Shows());

    ASSERT_TRUE(world.game.TapObject("PageButton"));
    world.game.Frames(1);
    EXPECT_EQ(world.taps, std::vector<std::string>{"own"});
    EXPECT_FALSE(GuideWorld::Shows());
    EXPECT_EQ(GuideWorld::OrderOf(world.button->GetGameObject()), -1) << "back in its page";

    // A second tap adds just one more "own", so nothing of the guide is left on the button.
    ASSERT_TRUE(world.game.TapObject("PageButton"));
    EXPECT_EQ(world.taps, (std::vector<std::string>{"own", "own"}));
}

// ShowView returns null here instead of a guide, so callers have to be ready for that.
TEST(GuideViewButtonClick, ACanvasOfOrderZeroGetsNoGuide) {
    GuideWorld world(0);
    EXPECT_EQ(JQGuideView_ButtonClick::ShowView(world.button, true), nullptr);
    world.game.Frames(1);
    EXPECT_FALSE(GuideWorld::Shows());
}

TEST(GuideViewButtonClick, AnUnforcedGuideOnlyPointsAndClosesFromItsTapArea) {
    GuideWorld world(50);
    auto* guide = JQGuideView_ButtonClick::ShowView(world.button, false);
    ASSERT_NE(guide, nullptr);
    world.game.Step(0.2f);
    EXPECT_FALSE(guide->LockMask->ActiveSelf());
    // With no lock mask over it the button stays in its page; only the hand is shown.
    EXPECT_EQ(GuideWorld::OrderOf(world.button->GetGameObject()), -1) << "not lifted";
    EXPECT_TRUE(guide->guideHand->ActiveSelf());
    world.game.Tap({360, 200});
    world.game.Frames(1);
    EXPECT_FALSE(GuideWorld::Shows());
    EXPECT_TRUE(world.taps.empty()) << "the guide's tap area took the tap";
}

TEST(GuideBase, ARoutedTapRunsTheButtonsOwnActionsFirstAndAGuideClosedEarlyGivesTheButtonBack) {
    GuideWorld world(100);
    auto* guide = JQGuideView_ButtonClick::ShowView(world.button, false);
    ASSERT_NE(guide, nullptr);
    world.game.Frames(1);
    // Lifts the button even though the guide was opened unforced: overlay 101, button 102.
    guide->ShowButton(world.button, [&] { world.taps.push_back("guide"); });
    EXPECT_EQ(GuideWorld::OrderOf(world.button->GetGameObject()), 102);
    world.button->onClick.Invoke();
    // The routed action is good for one tap. The first click runs "own" and then "guide", the
    // second only "own".
    world.button->onClick.Invoke();
    EXPECT_EQ(world.taps, (std::vector<std::string>{"own", "guide", "own"}));

    // Routed again, then closed before the tap: the page's button works as before the guide.
    world.taps.clear();
    guide->ShowButton(world.button, [&] { world.taps.push_back("guide"); });
    // Closing has to take the waiting action off the button and drop its canvas, or a later tap
    // would still run a step of a guide that is gone.
    guide->CloseView();
    world.game.Frames(1);
    EXPECT_FALSE(GuideWorld::Shows());
    EXPECT_EQ(GuideWorld::OrderOf(world.button->GetGameObject()), -1);
    world.button->onClick.Invoke();
    EXPECT_EQ(world.taps, std::vector<std::string>{"own"});
}

TEST(GuideBase, CanvasHelpersLiftAndDropAPartAndLeaveAPlainObjectAlone) {
    GuideWorld world(100);
    auto* plain = engine::ui::MakeRect(world.page, "Plain");
    // None of these three calls may do anything: there is no canvas to remove, and null is
    // accepted by both helpers.
    sdk::JQGuideBaseView::RemoveCanvasComponent(plain);
    sdk::JQGuideBaseView::RemoveCanvasComponent(nullptr);
    sdk::JQGuideBaseView::AddCanvasComponent(nullptr, 3);
    EXPECT_EQ(plain->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(plain->GetComponents<engine::Component>().size(), 1u) << "only its transform";

    // The number passed is the order to rise above, so the canvas gets one more: 7 gives 8, and 9
    // below gives 10. That is how an overlay at 101 puts its button at 102.
    sdk::JQGuideBaseView::AddCanvasComponent(plain, 7);
    auto* canvas = plain->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 8);
    sdk::JQGuideBaseView::AddCanvasComponent(plain, 9);
    EXPECT_EQ(plain->GetComponents<engine::Canvas>().size(), 1u) << "its own canvas is reused";
    EXPECT_EQ(canvas->SortingOrder(), 10);
    sdk::JQGuideBaseView::RemoveCanvasComponent(plain);
    // The removal is checked a frame later, once it has been carried through.
    world.game.Frames(1);
    EXPECT_EQ(plain->GetComponent<engine::Canvas>(), nullptr);
}

TEST(GuideView, TheHandPulsesOnTheButtonAndTheButtonsTapClosesTheGuide) {
    GuideWorld world(100);
    // This guide is given its order outright instead of deriving it from the page; button and hand
    // follow at 121 and 122.
    auto* guide = sdk::JQGuideView::ShowView(120);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->OverlayOrder(), 120);
    guide->ShowButton(world.button);
    world.game.Step(0.4f);
    EXPECT_EQ(GuideWorld::OrderOf(world.button->GetGameObject()), 121);
    EXPECT_EQ(GuideWorld::OrderOf(guide->hand->GetGameObject()), 122);
    // Both bounds are strict, so a hand resting at full size would fail; 0.4 seconds in, it must
    // be somewhere within its pulse.
    const float scale = guide->hand->LocalScale().x;
    EXPECT_LT(scale, 1.0f);
    EXPECT_GT(scale, 0.75f);
    ASSERT_TRUE(world.game.TapObject("PageButton"));
    world.game.Frames(1);
    EXPECT_EQ(world.taps, std::vector<std::string>{"own"});
    // Here the manager must no longer hold the view at all, which is stricter than its being
    // hidden.
    EXPECT_EQ(sdk::SDKUIManager::Instance()->GetView(SceneCommonType::GuideView), nullptr);
}

} // namespace
