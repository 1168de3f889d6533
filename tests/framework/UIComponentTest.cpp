/*
 * Drives a stack of UI canvases through opening, sorting, masking and closing, and also checks the
 * tablet test and the conversions between world, screen and canvas points. The fixture registers a
 * factory for the mask and for each name in the type table, then creates the stack, which builds
 * its mask at once. Add finds a factory under "UI/", the current game name and the view name, so
 * that global name has to be set before a view is opened. Most tests compare three things after
 * each call: the view's sorting order, the count of views that matter for depth, and the mask's
 * order. The look test renders real pixels and builds its own scene for that.
 */
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/TemplateRegistration.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "framework/CurrentGameName.h"
#include "framework/IsPad.h"
#include "framework/TransformUtility.h"
#include "framework/UIComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;
using fw::_UIType;
using fw::UIType;

// A plain view of any type: a canvas root with a full-screen image and the view component.
GameObject* BuildView(const std::string& name, _UIType type) {
    GameObject* root = ui::MakeCanvasRoot(name);
    ui::MakeImage(root, "Background", "", {}, {720, 1280});
    // The type is set inside the factory, so each copy built from a template already carries it
    // when the stack receives the object.
    root->AddComponent<fw::UI>()->_UIType = type;
    return root;
}

class UIComponentTest : public ::testing::Test {
protected:
    // The order matters: the members, including the harness, exist before this body runs, and the
    // templates are registered before the stack component is added because the stack builds its
    // mask from "UI/UIMask" during set-up.
    UIComponentTest() {
        fw::CurrentGameName = "TestGame";
        registrations.push_back(std::make_unique<TemplateRegistration>("UI/UIMask", [] { return BuildView("UIMask", _UIType::UIMask); }));
        // The index is cast straight to the enum, which holds only while UITypes lists the names
        // in the order of the enum values. A name out of place would give a view the wrong type.
        for (size_t i = 0; i < UIType::UITypes.size(); ++i) {
            const std::string name = UIType::UITypes[i];
            // Name and index are captured by value because the factory runs long after this loop
            // iteration has ended.
            registrations.push_back(std::make_unique<TemplateRegistration>(
                "UI/TestGame/" + name, [name, i] { return BuildView(name, static_cast<_UIType>(i)); }));
        }
        GameObject* global = GameObject::Create("Global");
        GameObject* uiCamera = GameObject::Create("UICamera", global);
        uiCamera->AddComponent<Camera>()->SetDepth(10);
        stack = GameObject::Create("UIComponent", global)->AddComponent<fw::UIComponent>();
    }
    // The game name is a global that outlives the fixture, so it is emptied here to keep it from
    // leaking into the next test.
    ~UIComponentTest() override { fw::CurrentGameName.clear(); }

    // Gives the canvas's real sorting order, as opposed to the view's own sortingOrder field. A
    // view that is not open gives 0, which no add step in the table below expects, so a missing
    // view cannot pass for a placed one.
    int Order(const std::string& name) const {
        fw::UI* view = stack->Get(name);
        return view ? view->GetGameObject()->GetComponent<Canvas>()->SortingOrder() : 0;
    }
    // A mask that was never built also reads as hidden, which is why the first test asserts
    // separately that it exists.
    bool MaskShown() const { return stack->mask && stack->mask->ActiveSelf(); }
    // Reads the canvas without a check, so the mask must have been built.
    int MaskOrder() const { return stack->maskCanvas->SortingOrder(); }

    // Declared before the harness and so destroyed after it: the factories stay registered while
    // the harness shuts down.
    std::vector<std::unique_ptr<TemplateRegistration>> registrations;
    engine::testing::Harness game;
    fw::UIComponent* stack = nullptr;
};

TEST_F(UIComponentTest, ViewsSortByTheirFixedRulesAndTheMaskSitsJustBelowTheNewestCountedView) {
    ASSERT_TRUE(stack->mask) << "the mask is built when the stack is set up";
    EXPECT_FALSE(MaskShown());
    // The rows run in sequence on one stack, so each expectation depends on the rows before it.
    // Moving or removing a row changes the depths that follow.
    struct Step {
        bool add;
        _UIType type;
        int order;       // the view's sorting order after an add
        int depth;       // Hierarchy() afterwards
        bool maskShown;
        int maskOrder;   // checked while the mask shows
    };
    // Main sits at -30000. Later counted views get -30000 plus 1000 times the depth: depth 2 gives
    // -28000 and depth 3 gives -27000. Guides, tips and retry have fixed orders and leave the
    // depth alone. The mask goes one below the newest counted view, so -28000 puts it at -28001.
    const Step steps[] = {
        {true, _UIType::UIMain, -30000, 1, false, 0},
        {true, _UIType::UICrazyBomb, -28000, 2, true, -28001},
        {true, _UIType::UICrazyPause, -27000, 3, true, -27001},
        {true, _UIType::UIGuide, -1000, 3, true, -27001},
        {true, _UIType::UICrazyGuide, -1000, 3, true, -27001},
        {true, _UIType::UITips, -2000, 3, true, -27001},
        {true, _UIType::UITryAgain, 20000, 3, true, -27001},
        {false, _UIType::UICrazyPause, 0, 2, false, 0},  // depth 2 with tips or retry open: hidden
        {false, _UIType::UITips, 0, 2, false, 0},         // nothing placed it again
        {true, _UIType::UIPopStarPause, -27000, 3, true, -27001},
        {false, _UIType::UITryAgain, 0, 3, true, -27001},  // retry never counted
        {false, _UIType::UIGuide, 0, 3, true, -27001},
        {false, _UIType::UIPopStarPause, 0, 2, true, -28001},  // a crazy-bomb guide is no "UIGuide"
        {false, _UIType::UICrazyBomb, 0, 1, false, 0},
    };
    int index = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++) + " " + UIType::NameOf(s.type));
        if (s.add) {
            fw::UI* view = stack->Add(s.type);
            // An assertion rather than an expectation, since the lines below dereference the view.
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->Name(), UIType::NameOf(s.type));
            EXPECT_EQ(view->sortingOrder, s.order);
            EXPECT_EQ(Order(UIType::NameOf(s.type)), s.order);
            // Each view must draw through the stack's own camera, or its sorting order would not
            // be comparable with the mask's.
            EXPECT_EQ(view->GetGameObject()->GetComponent<Canvas>()->WorldCamera(), stack->Camera.Get());
            EXPECT_EQ(view->Parent(), stack->GetGameObject());
        } else {
            stack->Remove(s.type);
            EXPECT_FALSE(stack->HaveUI(s.type));
        }
        EXPECT_EQ(stack->Hierarchy(), s.depth);
        // A hidden mask has no meaningful order, so the rows with a hidden mask and order 0 skip
        // this check.
        if (s.maskShown || s.maskOrder) {
            EXPECT_EQ(MaskOrder(), s.maskOrder);
        }
        EXPECT_EQ(MaskShown(), s.maskShown);
    }
    // Removals never move the views that stay open.
    EXPECT_EQ(Order(UIType::UIMain), -30000);
    // Main and the crazy guide are the two views the steps leave open.
    EXPECT_EQ(Order(UIType::UICrazyGuide), -1000);
}

TEST_F(UIComponentTest, OpeningATypeAgainReactivatesAndResortsTheSameView) {
    stack->Add(_UIType::UIMain);
    fw::UI* first = stack->Add(_UIType::UICashRain);
    stack->Add(_UIType::UICashRainGameProp);
    EXPECT_EQ(first->sortingOrder, -28000);
    first->GetGameObject()->SetActive(false);  // the view hid itself
    // An inactive view stays in the list but drops out of the depth: three views are open and two
    // count.
    EXPECT_EQ(stack->Hierarchy(), 2);
    fw::UI* again = stack->Add(_UIType::UICashRain);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
    // The view is active again before the depth is read, so the depth is 3 and the order is -30000
    // + 3000 = -27000, up from -28000.
    EXPECT_EQ(first->sortingOrder, -27000) << "sorted again by the current depth";
    // Reopening adds no second entry for the same type.
    EXPECT_EQ(stack->uIViews.size(), 3u);
    EXPECT_EQ(MaskOrder(), -27001);
}

TEST_F(UIComponentTest, ARemovedViewIsDestroyedAndComesBackAsANewCopy) {
    std::vector<std::string> heard;
    stack->Add(_UIType::UIMain);
    fw::UI* view = stack->Add(_UIType::UIPopStar);
    view->RemoveDelegate = [&](fw::UI* v) { heard.push_back("removed " + v->Name()); };
    // The handle turns false once its object is destroyed. The raw pointer would just dangle and
    // could not be tested.
    Ref<fw::UI> old(view);
    view->Remove();
    EXPECT_EQ(heard, (std::vector<std::string>{"removed UIPopStar"}));
    // With only main left there is nothing to dim, and the mask goes away in the same call, before
    // the next frame.
    EXPECT_FALSE(MaskShown());
    // Destruction is deferred, so a frame has to pass before the old handle can be expected to be
    // empty.
    game.Frames(1);
    EXPECT_FALSE(old);
    fw::UI* fresh = stack->Add(_UIType::UIPopStar);
    ASSERT_NE(fresh, nullptr);
    // Compares identity through handles, because a new object could be given the address of the
    // destroyed one.
    EXPECT_FALSE(Ref<fw::UI>(fresh).SameAs(old));
    stack->Remove("NotOpen");  // nothing happens
    EXPECT_EQ(stack->Get("NotOpen"), nullptr);
    EXPECT_EQ(stack->GetView("NotOpen"), nullptr);
}

TEST_F(UIComponentTest, TopViewReturnAndRemoveAllButMain) {
    stack->Add(_UIType::UIMain);
    stack->Add(_UIType::UIPopStarGuide);
    EXPECT_EQ(stack->GetTopView(), nullptr) << "a tutorial is never the top view";
    // With no top view there is nothing to close, so the tutorial stays open.
    stack->ReturnView();
    EXPECT_TRUE(stack->HaveUI(_UIType::UIPopStarGuide));

    stack->Add(_UIType::UIPopStar);
    stack->Add(_UIType::UITips);
    // Tips opened last, yet the top view is the game screen: tips are passed over just as the
    // tutorial is.
    EXPECT_EQ(stack->GetTopView(), stack->Get(UIType::UIPopStar));
    stack->ReturnView();
    EXPECT_FALSE(stack->HaveUI(_UIType::UIPopStar));
    EXPECT_TRUE(stack->HaveUI(_UIType::UITips));
    stack->ReturnView();  // only main counts now
    EXPECT_TRUE(stack->HaveUI(_UIType::UIMain));

    stack->RemoveExceptMainAllView();
    // Main, the tutorial and the tips were open. Views that do not count for depth are closed here
    // too, which leaves one.
    EXPECT_EQ(stack->uIViews.size(), 1u);
    EXPECT_TRUE(stack->ContainsView(UIType::UIMain));
}

// Two separate rules keep a view: being first in the list, whatever its type, or being named main.
// The bomb view at index 1 and the pause view at index 3 meet neither, and the two survivors keep
// their relative order.
TEST_F(UIComponentTest, RemoveAllButMainKeepsTheFirstViewAndLaterOnesNamedMain) {
    stack->Add(_UIType::UICrazyInit);
    stack->Add(_UIType::UICrazyBomb);
    stack->Add(_UIType::UIMain);
    stack->Add(_UIType::UICrazyPause);
    stack->RemoveExceptMainAllView();
    ASSERT_EQ(stack->uIViews.size(), 2u);
    EXPECT_EQ(stack->uIViews[0].name, UIType::UICrazyInit);
    EXPECT_EQ(stack->uIViews[1].name, UIType::UIMain);
}

TEST_F(UIComponentTest, AMissingTemplateAddsNothing) {
    // Add reads the name at the time of the call, so it now looks for "UI/NoSuchGame/UIMain",
    // which has no factory. The failed add must not leave an empty entry behind.
    fw::CurrentGameName = "NoSuchGame";
    EXPECT_EQ(stack->Add(_UIType::UIMain), nullptr);
    EXPECT_TRUE(stack->uIViews.empty());
}

TEST_F(UIComponentTest, ViewsScaleFromThePhoneReferenceByWidthOrOnATabletByHeight) {
    struct Case { int w, h; float dpi; float match; };
    // The diagonal is sqrt(1080² + 1920²), about 2203 pixels. At 420 dots per inch that is 5.2
    // inches, a phone that matches width (0); at 300 it is 7.3 inches, a tablet that matches
    // height (1).
    const Case cases[] = {{1080, 1920, 420, 0}, {1080, 1920, 300, 1}};
    for (const auto& c : cases) {
        Screen::Configure(c.w, c.h, c.dpi);
        fw::UI* view = stack->Add(_UIType::UIMain);
        auto* scaler = view->GetGameObject()->GetComponent<CanvasScaler>();
        EXPECT_EQ(scaler->ReferenceResolution(), Vector2(720, 1280));
        EXPECT_EQ(scaler->UiScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);
        EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), c.match);
        EXPECT_EQ(view->GetGameObject()->GetComponent<Canvas>()->GetRenderMode(), RenderMode::ScreenSpaceCamera);
        // Without this the next case would get the same view back instead of one built for the new
        // screen.
        stack->Remove(_UIType::UIMain);
    }
}

TEST(UIComponentLook, TheMaskDimsWhatLiesBelowTheNewestViewThroughTheUICamera) {
    engine::testing::HarnessOptions options;
    options.render = true;
    engine::testing::Harness game(options);
    fw::CurrentGameName = "TestGame";
    TemplateRegistration mask("UI/UIMask", [] {
        GameObject* root = BuildView("UIMask", _UIType::UIMask);
        root->GetTransform()->Find("Background")->GetGameObject()->GetComponent<Image>()->SetColor({0, 0, 0, 0.5f});
        return root;
    });
    TemplateRegistration main("UI/TestGame/UIMain", [] {
        GameObject* root = BuildView("UIMain", _UIType::UIMain);
        root->GetTransform()->Find("Background")->GetGameObject()->GetComponent<Image>()->SetColor({0.2f, 0.6f, 1, 1});
        return root;
    });
    TemplateRegistration screen("UI/TestGame/UIPopStar", [] {
        // This view has no full-screen background. Its 400 x 300 dialog in the middle leaves the
        // corners to the mask and the main view.
        GameObject* root = ui::MakeCanvasRoot("UIPopStar");
        ui::MakeImage(root, "Dialog", "Texture/Common/dialog_panel", {}, {400, 300});
        root->AddComponent<fw::UI>()->_UIType = _UIType::UIPopStar;
        return root;
    });
    GameObject* global = GameObject::Create("Global");
    GameObject* uiCamera = GameObject::Create("UICamera", global);
    uiCamera->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);
    auto* stack = GameObject::Create("UIComponent", global)->AddComponent<fw::UIComponent>();
    stack->Add(_UIType::UIMain);
    stack->Add(_UIType::UIPopStar);
    game.Frames(2);
    // The picture is written only when the variable names a folder; the checks below do not depend
    // on it.
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) game.Screenshot(std::string(folder) + "/view-stack.png");
    // A corner pixel outside the dialog. Main's red is 0.2 x 255 = 51 and its blue 255; half-black
    // over them leaves about 26 and 128.
    const Color32 dimmed = game.PixelAt({20, 20});
    EXPECT_NEAR(dimmed.r, 26, 4);
    EXPECT_NEAR(dimmed.b, 128, 4) << "the root view shows through the half-black mask";
    const Color32 dialog = game.PixelAt({360, 640});
    // Even white under the mask would sum to only about 3 x 128 = 384, so more than 400 shows that
    // the dialog is drawn above it.
    EXPECT_GT(dialog.r + dialog.g + dialog.b, 400) << "the game screen is above the mask, undimmed";
    fw::CurrentGameName.clear();
}

TEST(IsPad, TheTabletTestIsTheScreensDiagonalInInches) {
    engine::testing::Harness game;
    struct Case { int w, h; float dpi; bool pad; };
    // 1536 x 2048 has a diagonal of exactly 2560 pixels: 2560 / 264 is 9.7 inches, while 2560 /
    // 480 is 5.3 and counts as a phone. A density of 0 must give false instead of an endless
    // diagonal.
    const Case cases[] = {
        {1080, 1920, 420, false},  // about 5.2 inches
        {1080, 1920, 300, true},   // about 7.3
        {1536, 2048, 264, true},   // 9.7
        {1536, 2048, 480, false},
        {1536, 2048, 0, false},    // a screen that does not know its density
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.dpi));
        Screen::Configure(c.w, c.h, c.dpi);
        EXPECT_EQ(fw::IsPad::_IsPad(), c.pad);
        EXPECT_EQ(fw::UIComponent::IsPad(), c.pad);
    }
}

TEST(IsPad, TheComponentMatchesHeightOnATabletAndClearsANotch) {
    engine::testing::Harness game;
    Screen::Configure(1536, 2048, 264);
    // The safe area ends 100 pixels short of the 2048-pixel screen height.
    Screen::SetSafeArea({0, 0, 1536, 1948});
    GameObject* view = ui::MakeCanvasRoot("View");
    GameObject* root = ui::MakeStretched(view, "Root");
    auto* adapt = view->AddComponent<fw::IsPad>();
    adapt->isLiuHai = true;
    game.Frames(1);
    EXPECT_FLOAT_EQ(view->GetComponent<CanvasScaler>()->MatchWidthOrHeight(), 1);
    // A negative y in OffsetMax lowers the top edge of the stretched rectangle, here by 60 canvas
    // units.
    EXPECT_EQ(static_cast<RectTransform*>(root->GetTransform())->OffsetMax(), Vector2(0, -60));
}

TEST(TransformUtility, ConvertsThroughTheSceneAndUICameras) {
    engine::testing::Harness game;
    GameObject* main = GameObject::Create("Main Camera");
    main->SetTag("MainCamera");
    auto* worldCamera = main->AddComponent<Camera>();
    // The orthographic size is half the visible height, so 12.8 units cover 1280 pixels, or 100
    // pixels per unit.
    worldCamera->SetOrthographicSize(6.4f);
    main->GetTransform()->SetPosition({0, 0, -10});
    GameObject* global = GameObject::Create("Global");
    GameObject* uiCameraObject = GameObject::Create("UICamera", global);
    auto* uiCamera = uiCameraObject->AddComponent<Camera>();
    // The UI camera stands 1000 units aside, so a conversion that used the wrong camera would land
    // far from the expected point.
    uiCameraObject->GetTransform()->SetPosition({1000, 0, -10});
    GameObject* view = ui::MakeCanvasRoot("View");
    auto* canvas = view->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    GameObject* panel = ui::MakeRect(view, "Panel", {100, 0}, {200, 200});
    GameObject::Create("Utility")->AddComponent<fw::TransformUtility>();
    game.Frames(1);
    EXPECT_EQ(fw::TransformUtility::ScenceCamera.Get(), worldCamera);
    EXPECT_EQ(fw::TransformUtility::UGUICamera.Get(), uiCamera);

    EXPECT_EQ(fw::TransformUtility::WorldToScreenPoint({0, 0, 0}), Vector2(360, 640));
    // Half the visible width is 6.4 x 720 / 1280 = 3.6 units, so this point lies on the right edge
    // of the screen.
    EXPECT_EQ(fw::TransformUtility::WorldToScreenPoint({6.4f * 720 / 1280, 0, 0}), Vector2(720, 640));
    Vector2 local;
    // The panel's centre is 100 right of the screen centre, at pixel (460, 640). The point (460,
    // 690) is therefore 50 above it, which gives local (0, 50).
    ASSERT_TRUE(fw::TransformUtility::ScreenPointToLocalPointInRectangle(
        static_cast<RectTransform*>(panel->GetTransform()), {460, 690}, local));
    EXPECT_NEAR(local.x, 0, 1e-2);
    EXPECT_NEAR(local.y, 50, 1e-2);
    Vector3 world;
    ASSERT_TRUE(fw::TransformUtility::ScreenPointToWorldPointInRectangle(
        static_cast<RectTransform*>(panel->GetTransform()), {460, 690}, world));
    // Projecting the world point back through the UI camera must return the pixel it came from.
    EXPECT_EQ(fw::TransformUtility::WorldToScreenPoint(uiCamera, world), Vector2(460, 690));
}

} // namespace
