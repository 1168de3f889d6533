/*
 * Runs small screen, UI, touch and camera components inside a simulated game and checks what they
 * leave on transforms, layouts and files. Each test builds its own Harness, adds the component to
 * a fresh object and advances time with Frames or Step, so results depend on simulated time. Input
 * goes in as Press, MoveTo, Release, Tap or Drag in screen points, and the effects are read back
 * from the scene or collected through callbacks. A frame is usually run between setup and the
 * first input or check, so that the components have started.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBuilder.h"
#include "framework/BgAdaptation.h"
#include "framework/ButtonCustom.h"
#include "framework/CameraAuto.h"
#include "framework/CameraCapture.h"
#include "framework/CaptureScreenUtils.h"
#include "framework/DragUpItemEventTrigger.h"
#include "framework/EasyScollView.h"
#include "framework/Expansion1.h"
#include "framework/KeepAngle.h"
#include "framework/LayoutGroupUtils.h"
#include "framework/ParticleSystemSize.h"
#include "framework/ScrollViewItemEventTrigger.h"
#include "framework/SpringBone.h"
#include "framework/TouchUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The cast is unchecked, so pass only objects whose transform is a RectTransform, such as those
// made by the ui builders.
RectTransform* RT(GameObject* o) { return static_cast<RectTransform*>(o->GetTransform()); }

TEST(BgAdaptation, ScalesTheReferenceBackgroundToCoverTheScreen) {
    struct Case { int w, h; float scale; };
    // The reference is 720 x 1280, and the expected value is the larger of the two screen ratios
    // divided by the smaller. At 1080 x 1920 both are 1.5, giving 1. At 1080 x 2340 the height
    // leads: 1.828 / 1.5 = 1.219. At 1536 x 2048 the width leads: 2.133 / 1.6 = 1.333.
    const Case cases[] = {{1080, 1920, 1}, {1080, 2340, (2340.0f / 1280) / (1080.0f / 720)}, {1536, 2048, (1536.0f / 720) / (2048.0f / 1280)}};
    for (const auto& c : cases) {
        // A new harness for each size keeps one case's background out of the next, and the screen
        // is configured before the component is added so that it starts with the right size.
        engine::testing::Harness game;
        Screen::Configure(c.w, c.h, 400);
        auto* bg = GameObject::Create("Bg")->AddComponent<fw::BgAdaptation>();
        game.Frames(1);
        EXPECT_NEAR(bg->value, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(bg->GetTransform()->LocalScale().x, c.scale, 1e-4);
    }
}

TEST(CameraAuto, MakesTheCameraOrthographicAndSizesItByTheAspect) {
    engine::testing::Harness game;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // Starting in perspective makes the later Orthographic check prove that the component switched
    // the mode.
    camera->SetOrthographic(false);
    camera->SetOrthographicSize(5);
    camera->GetGameObject()->AddComponent<fw::CameraAuto>();
    game.Frames(1);
    EXPECT_TRUE(camera->Orthographic());
    // The factor 5 is the size set above and 720 / 1280 is 0.5625, so the result is 0.5625 * 5 *
    // 0.5625 * 3 = 4.746.
    EXPECT_NEAR(camera->OrthographicSize(), 720.0f / 1280 * 5 * 0.5625f * 3, 1e-4);
}

TEST(KeepAngle, UndoesTheParentsTurn) {
    engine::testing::Harness game;
    GameObject* parent = GameObject::Create("Wheel");
    GameObject* label = GameObject::Create("Label", parent);
    label->AddComponent<fw::KeepAngle>();
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 40});
    game.Frames(1);
    // The world angle is compared, not the local one: without the component the label would show
    // its parent's 40 degrees. Adding 360 before the modulo makes readings of 0, 360 and -360 all
    // count as upright.
    EXPECT_NEAR(std::fmod(label->GetTransform()->EulerAngles().z + 360, 360), 0, 1e-2);
}

TEST(ParticleSystemSize, ShrinksEverySystemUnderTheEffect) {
    engine::testing::Harness game;
    GameObject* boom = GameObject::Create("Boom");
    auto* a = boom->AddComponent<ParticleSystem>();
    GameObject* child = GameObject::Create("Sparks", boom);
    auto* b = child->AddComponent<ParticleSystem>();
    // An inactive child has to be resized as well, so a search that skips inactive objects would
    // fail here.
    child->SetActive(false);
    auto* size = GameObject::Create("Holder")->AddComponent<fw::ParticleSystemSize>();
    size->boomGo = boom;
    game.Frames(1);
    for (ParticleSystem* s : {a, b}) {
        EXPECT_EQ(s->main.scalingMode, ParticleSystemScalingMode::Local);
        // Both systems get a local scale of 0.1, the child too, although its parent is already
        // shrunk. That goes with the Local scaling mode, in which a system uses its own
        // transform's scale and ignores its parents'.
        EXPECT_EQ(s->GetTransform()->LocalScale(), Vector3(0.1f, 0.1f, 0.1f));
    }
}

TEST(LayoutGroupUtils, SetsARowInOneCall) {
    engine::testing::Harness game;
    auto* group = ui::MakeRect(ui::MakeCanvasRoot("C"), "Row")->AddComponent<HorizontalLayoutGroup>();
    // Turned off first, so that the true value expected below can only come from the call under
    // test.
    group->SetChildForceExpandWidth(false);
    // The numbers are the left and right padding, and the two flags are control of child width and
    // height. Centre alignment and both force-expand flags are not passed; the call sets them
    // itself.
    fw::LayoutGroupUtils::SetHorizontalLayoutGroup(group, 12, 34, false, true);
    EXPECT_EQ(group->Padding().left, 12);
    EXPECT_EQ(group->Padding().right, 34);
    EXPECT_EQ(group->ChildAlignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(group->ChildControlWidth());
    EXPECT_TRUE(group->ChildControlHeight());
    EXPECT_TRUE(group->ChildForceExpandWidth());
    EXPECT_TRUE(group->ChildForceExpandHeight());
}

TEST(Expansion1, PulsesForEverAndStartsAgainWhenReEnabled) {
    engine::testing::Harness game;
    GameObject* button = GameObject::Create("Btn");
    button->AddComponent<fw::Expansion1>();
    // One cycle is 0.2 s up to 1.2, 0.2 s down to 0.9, 0.06 s back to 1.0, then a rest of 1 s. The
    // steps below follow these lengths exactly, so a changed duration in the component needs the
    // same change here.
    game.Step(0.2f);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.2f, 0.02f) << "first step: up to 1.2 in 0.2 s";
    game.Step(0.2f);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 0.9f, 0.02f);
    game.Step(0.06f);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.0f, 0.01f);
    game.Step(1.0f);
    game.Step(0.2f);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.2f, 0.03f) << "and again after the rest";

    game.Step(0.1f);  // in the middle of the way down
    button->SetActive(false);
    game.Frames(1);
    button->SetActive(true);
    // Half of the first step leads from 1.0 to 1.1. A pulse that resumed where it was disabled
    // would be near 0.9 by now, so this value tells a restart from a continuation.
    game.Step(0.1f);
    EXPECT_NEAR(button->GetTransform()->LocalScale().x, 1.1f, 0.03f) << "back at the first step";
}

TEST(ButtonCustom, ShrinksWhilePressedOnlyWhenAskedAndTheButtonStillClicks) {
    engine::testing::Harness game;
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* object = ui::MakeImage(canvas, "Btn", "", {}, {200, 100});
    auto* button = object->AddComponent<fw::ButtonCustom>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    button->isOpenClickScale = true;
    game.Frames(1);
    // The button is 200 x 100 and centred on the canvas, so (360, 640) is its middle on a 720 x
    // 1280 screen. The press is held over the step to let the shrink finish before the scale is
    // read.
    game.Press({360, 640});
    game.Step(0.25f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 0.8f, 1e-3);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Pressed) << "the button's own handling ran";
    game.Release({360, 640});
    game.Step(0.25f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1, 1e-3);
    EXPECT_EQ(clicks, 1);

    button->isOpenClickScale = false;
    // A scale other than 1 is needed here: if the release put the scale back to 1 regardless of
    // the flag, a button already at 1 would hide it.
    object->GetTransform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    game.Tap({360, 640});
    game.Step(0.25f);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1.2f, 1e-3) << "a button that never shrank keeps its size";
}

TEST(ItemForwarders, AClickReachesTheItemWhileDragsStillScrollTheList) {
    engine::testing::Harness game;
    GameObject* view = ui::MakeScrollView(ui::MakeCanvasRoot("Canvas"), "List", {}, {400, 600}, true, false, false);
    auto* scroll = view->GetComponent<ScrollRect>();
    // Content of 2000 in a view of 600 leaves room to scroll. Inertia is switched off so that the
    // content does not glide on after the finger lifts.
    scroll->Content()->SetSizeDelta({0, 2000});
    scroll->SetInertia(false);
    GameObject* item = ui::MakeImage(scroll->Content()->GetGameObject(), "Item", "", {}, {400, 200});
    // Anchoring to the top centre makes the offset count from the content's top. The view is 600
    // high and centred at y 640, so its top is at 940 and the item's centre at 940 - 100 = 840.
    RT(item)->SetAnchorMin({0.5f, 1});
    RT(item)->SetAnchorMax({0.5f, 1});
    RT(item)->SetAnchoredPosition({0, -100});  // its centre 100 below the content's top: screen y 840
    std::vector<std::string> clicked;
    fw::ScrollViewItemEventTrigger::Get(item)->onClick = [&](GameObject* o) { clicked.push_back(o->Name()); };
    // A second Get returns the component already on the item rather than adding another, so the
    // callback set above is kept.
    EXPECT_EQ(fw::ScrollViewItemEventTrigger::Get(item), item->GetComponent<fw::ScrollViewItemEventTrigger>());
    game.Frames(1);
    game.Tap({360, 840});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Item"}));
    // The finger travels 200 up while starting on the item. The list must move by more than 100
    // and the click count must stay at 1, which shows that a drag does not end as a click.
    game.Drag({360, 840}, {360, 1040}, 0.2f);
    EXPECT_GT(scroll->Content()->AnchoredPosition().y, 100) << "the list scrolled";
    EXPECT_EQ(clicked.size(), 1u);

    // Puts the list back at its top so that the item is in view again for the second half.
    scroll->Content()->SetAnchoredPosition({0, 0});
    game.Frames(1);
    std::vector<std::string> drags;
    auto* dragger = fw::DragUpItemEventTrigger::Get(item);
    dragger->onDragBegin = [&](GameObject* o, PointerEventData&) { drags.push_back("begin " + o->Name()); };
    // Repeated drag callbacks are folded into one entry, since their number depends on the frames
    // the drag takes. Reading back() relies on the begin callback having added an entry first.
    dragger->onDrag = [&](GameObject*, PointerEventData&) { if (drags.back() != "drag") drags.push_back("drag"); };
    dragger->onDragEnd = [&](GameObject*, PointerEventData& data) { drags.push_back("end at " + std::to_string(static_cast<int>(data.position.y))); };
    const float before = scroll->Content()->AnchoredPosition().y;
    const Vector2 at = *game.ScreenPointOf("Item");
    game.Drag(at, at + Vector2(0, 150), 0.2f);
    // Both sides cut the y position to a whole number in the same way, so a fractional start point
    // does not break the comparison.
    EXPECT_EQ(drags, (std::vector<std::string>{"begin Item", "drag", "end at " + std::to_string(static_cast<int>(at.y + 150))}));
    EXPECT_FLOAT_EQ(scroll->Content()->AnchoredPosition().y, before) << "the item takes its drags now";
}

TEST(EasyScollView, AGhostOfTheItemFollowsTheFingerOnTheRootView) {
    engine::testing::Harness game;
    GameObject* root = ui::MakeCanvasRoot("UIMain");
    GameObject* item = ui::MakeImage(root, "Item", "Texture/Common/icon_gift", {0, 0}, {120, 120});
    auto* ghost = item->AddComponent<fw::EasyScollView>();
    game.Frames(1);
    game.Press({360, 640});
    // The ghost is looked for only after this move, as it takes a drag and not just a press to
    // bring it out.
    game.MoveTo({400, 700});
    ASSERT_NE(ghost->Ghost(), nullptr);
    EXPECT_EQ(ghost->Ghost()->Name(), "icon");
    EXPECT_EQ(ghost->Ghost()->Parent(), root);
    EXPECT_EQ(RT(ghost->Ghost())->SizeDelta(), Vector2(128, 128));
    auto* image = ghost->Ghost()->GetComponent<Image>();
    // The ghost lies under the finger; as a raycast target it would catch the pointer in place of
    // what is beneath it.
    EXPECT_FALSE(image->RaycastTarget());
    EXPECT_EQ(image->GetSprite(), item->GetComponent<Image>()->GetSprite());
    game.MoveTo({500, 900});
    EXPECT_EQ(Vector2(ghost->Ghost()->GetTransform()->Position()), Vector2(500, 900));
    // A Ref turns false once its object is destroyed, so it can be tested after the release, where
    // a raw pointer would dangle.
    Ref<GameObject> gone(ghost->Ghost());
    game.Release({500, 900});
    game.Frames(1);
    EXPECT_FALSE(gone);
}

TEST(TouchUtils, TwoFingersZoomWithinTheLimitsAndOneFingerTurnsTheTarget) {
    engine::testing::Harness game;
    GameObject* camera = GameObject::Create("Orbit");
    GameObject* target = GameObject::Create("Target");
    auto* touch = camera->AddComponent<fw::TouchUtils>();
    touch->target = target->GetTransform();
    touch->OpenZoom = true;
    // Starts just below the upper limit of 20, so that spreading the fingers soon runs into it.
    touch->distance = 19.9f;
    touch->dis = 0.5f;
    std::vector<float> zooms;
    // Records the distance as listeners see it at each event; an overshoot that was clamped only
    // afterwards would show up in this list.
    touch->zoomEvent.Add([&](Transform*) { zooms.push_back(touch->distance); });
    game.Frames(1);
    game.Press({300, 600}, 1);
    game.Press({400, 600}, 2);
    for (int i = 1; i <= 4; ++i) game.MoveTo({400.0f + 30 * static_cast<float>(i), 600}, 2);  // spreading
    EXPECT_FLOAT_EQ(touch->distance, 20) << "clamped after each step";
    // The second finger goes from 520 back to 340 in steps of 3, so the gap to the first one
    // shrinks from 220 to 40. That is enough to run down to the lower limit of 1, and the finger
    // is released where it stopped.
    for (int i = 1; i <= 60; ++i) game.MoveTo({520.0f - 3 * static_cast<float>(i), 600}, 2);  // pinching
    EXPECT_FLOAT_EQ(touch->distance, 1);
    for (float d : zooms) {
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 20);
    }
    game.Release({340, 600}, 2);
    game.Release({300, 600}, 1);

    // One finger sets the turn; it is applied while isRota is set, which the component clears.
    touch->OpenRota = true;
    int turns = 0;
    touch->rotaEvent.Add([&](Transform*) { ++turns; });
    // The flag lets one turn through: the first move raises the event and clears it, so the second
    // move leaves the count at 1. A caller that wants further turns has to set it again.
    touch->isRota = true;
    game.Press({300, 600});
    game.MoveTo({400, 600});
    EXPECT_EQ(turns, 1);
    EXPECT_FALSE(touch->isRota);
    game.MoveTo({500, 600});
    EXPECT_EQ(turns, 1);
    game.Release({500, 600});
}

TEST(SpringBone, TheTipKeepsTheBonesLengthAndSwingsBackToTheSpecifiedRotation) {
    engine::testing::Harness game;
    GameObject* root = GameObject::Create("Root");
    GameObject* first = GameObject::Create("Bone1", root);
    GameObject* second = GameObject::Create("Bone2", first);
    // The second bone sits 1 to the left of the first, which gives the first bone the length of 1
    // that is checked below.
    second->GetTransform()->SetLocalPosition({-1, 0, 0});
    auto* a = first->AddComponent<fw::SpringBone>();
    auto* b = second->AddComponent<fw::SpringBone>();
    a->useSpecifiedRotation = true;  // its rest: the local rotation (0, 0, 0), pointing left
    // This frame runs before the root moves, so the bones start from rest and the jolt counts as
    // motion.
    game.Frames(1);
    root->GetTransform()->SetPosition({0, 3, 0});  // a jolt upwards
    // Both start values lie outside what a tip at distance 1 can reach, so the first sample
    // replaces them. Subtracting 3 in the loop measures the swing from the root's new height.
    float highest = -10, lowest = 10;
    for (int i = 0; i < 45; ++i) {
        game.Frames(1);
        EXPECT_NEAR((a->Tip() - first->GetTransform()->Position()).Magnitude(), 1, 1e-3);
        EXPECT_NEAR((b->Tip() - second->GetTransform()->Position()).Magnitude(), 1, 1e-3);
        highest = std::max(highest, a->Tip().y - 3);
        lowest = std::min(lowest, a->Tip().y - 3);
    }
    EXPECT_GT(highest - lowest, 0.05f) << "the jolt made it swing";
    // Ten seconds let the swing die down. At rest the tip is 1 to the left of the root at (0, 3),
    // hence (-1, 3).
    game.Step(10);
    EXPECT_NEAR(a->Tip().x, -1, 0.05f) << "it settles back at rest";
    EXPECT_NEAR(a->Tip().y, 3, 0.05f);
}

TEST(Screenshots, CaptureTheScreenAndACameraIntoTheDataFolder) {
    engine::testing::HarnessOptions options;
    // Rendering is switched on because this test reads pixels back.
    options.render = true;
    engine::testing::Harness game(options);
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetBackgroundColor({1, 0, 0, 1});
    game.Frames(1);
    // The rectangle is 50 wide and 40 high. The picture has no alpha channel, so GetPixel32
    // reports an alpha of 255.
    auto shot = fw::CaptureScreenUtils::CaptureScreen({10, 10, 50, 40});
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 50);
    EXPECT_EQ(shot->Format(), TextureFormat::RGB24);
    EXPECT_EQ(shot->GetPixel32(5, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(fw::CaptureScreenUtils::ScreenShotPath(), game.DataFolder() / "ScreenShot.png");
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "ScreenShot.png"));

    // Blue replaces the red of the first shot, so the pixel read below cannot come from an earlier
    // picture.
    camera->SetBackgroundColor({0, 0, 1, 1});
    auto* capture = eye->AddComponent<fw::CameraCapture>();
    capture->targetCamera = camera;
    capture->captureSize = fw::CameraCapture::CaptureSize::FixedSize;
    capture->pixelSize = {64, 32};
    ASSERT_TRUE(capture->saveCapture());
    EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "StreamingAssets" / "cameraCapture.png"));
    auto picture = fw::CameraCapture::capture(camera, 16, 8);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixel32(3, 3), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(camera->TargetTexture(), nullptr) << "the camera draws on the screen again";
    // Without a camera the result is a null picture rather than a crash.
    EXPECT_EQ(fw::CameraCapture::capture(nullptr, 16, 8), nullptr);
}

} // namespace
