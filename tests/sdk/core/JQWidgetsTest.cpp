/*
 * Places page widgets on small canvases inside a simulated game and checks what a player would
 * notice of them: canvas scaling, a delayed fade, a pop-in, a click passed on and a request for
 * more list rows. A test makes its Harness first, builds objects under a canvas root, adds the
 * widget and then sets its public fields. Time moves only when the test steps the game or plays a
 * gesture, so the values read between steps belong to a known moment of the animation.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Instantiate.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/JQWidgets.h"

#include <gtest/gtest.h>

namespace {

TEST(JQViewAdjust, MatchesWidthOnlyOnScreensNarrowerThanNineBySixteen) {
    struct Case { int width, height; float match; };
    // The limit itself counts as wide: 720/1280 is exactly 9/16 and expects 1, while one more
    // pixel of height gives about 0.5621 and expects 0.
    const Case cases[] = {{720, 1280, 1.0f}, {720, 1281, 0.0f}, {1080, 2400, 0.0f}, {1536, 2048, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::testing::Harness game({.screenWidth = c.width, .screenHeight = c.height});
        auto* root = engine::ui::MakeCanvasRoot("Page");
        // 0.5 is neither of the expected results, so a widget that did nothing would fail in every
        // case. No frame runs before the check, so the match has to be set while the component is
        // being added.
        root->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
        root->AddComponent<sdk::JQViewAdjust>();
        EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight(), c.match);
    }
}

TEST(JQNoThanksFade, StaysInvisibleForTheDelayThenFadesInAndStopsWhenLeft) {
    engine::testing::Harness game;
    auto* root = engine::ui::MakeCanvasRoot("Page");
    auto* button = engine::ui::MakeImage(root, "NoThanks", "", {0, -400}, {200, 60});
    auto* fade = button->AddComponent<sdk::JQNoThanksFade>();
    // The delay is set after the component was added, so it has to be read later than that. At 1.9
    // s the image is still hidden; at 2.7 s, 0.7 s past the delay, the fade must be complete.
    fade->noThankDelayTime = 2;
    auto* image = button->GetComponent<engine::Image>();
    game.Step(1.9f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    game.Step(0.8f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);

    auto* other = engine::ui::MakeImage(root, "NoThanks2", "", {0, -300}, {200, 60});
    other->AddComponent<sdk::JQNoThanksFade>()->noThankDelayTime = 1;
    // 1.25 s is 0.25 s past this button's delay of 1, a moment inside the fade. Together with the
    // first button this bounds the fade's length: more than 0.25 s, at most 0.7 s.
    game.Step(1.25f);
    const float partway = other->GetComponent<engine::Image>()->GetColor().a;
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    other->SetActive(false);
    // One more second would be enough to finish the fade, so an unchanged alpha shows that
    // switching the object off ended it.
    game.Step(1.0f);
    EXPECT_FLOAT_EQ(other->GetComponent<engine::Image>()->GetColor().a, partway) << "the fade stopped";
}

TEST(JQViewAni, PopsInFromEightyFivePercentEachTimeItIsEnabled) {
    engine::testing::Harness game;
    auto* root = engine::ui::MakeCanvasRoot("Page");
    auto* panel = engine::ui::MakeRect(root, "Panel");
    // The panel is off while the component is added, so viewType is already chosen when the first
    // enable starts the animation.
    panel->SetActive(false);
    panel->AddComponent<sdk::JQViewAni>()->viewType = sdk::ViewAniType::Scale_Outback;
    // The first round ends at scale 1, so finding 0.85 again in the second shows that each enable
    // restarts the animation instead of continuing from the last scale.
    for (int round = 0; round < 2; ++round) {
        panel->SetActive(true);
        EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 0.85f);
        game.Step(0.3f);
        EXPECT_GT(panel->GetTransform()->LocalScale().x, 1.0f) << "overshoots before settling";
        game.Step(0.3f);
        EXPECT_FLOAT_EQ(panel->GetTransform()->LocalScale().x, 1.0f);
        panel->SetActive(false);
    }
}

} // namespace

#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"

namespace {

TEST(JQPassClickButton, AClickFallsThroughToTheElementBelow) {
    engine::testing::Harness game;
    auto* root = engine::ui::MakeCanvasRoot("Page");
    auto* below = engine::ui::MakeImage(root, "Below", "", {0, 0}, {300, 300});
    int belowClicks = 0;
    below->AddComponent<engine::EventTrigger>()->Add(engine::EventTriggerType::PointerClick,
                                                     [&](engine::BaseEventData&) { ++belowClicks; });
    // Cover has the same rectangle as Below and is added after it, so the tap lands on Cover and
    // can reach Below's trigger only by being passed on.
    auto* cover = engine::ui::MakeImage(root, "Cover", "", {0, 0}, {300, 300});
    cover->AddComponent<sdk::JQPassClickButton>();
    game.Frames(1);
    ASSERT_TRUE(game.TapObject("Page/Cover"));
    EXPECT_EQ(belowClicks, 1);
}

TEST(JQScrollRectControl, ADragEndingAtTheBottomAsksForMore) {
    engine::testing::Harness game;
    auto* root = engine::ui::MakeCanvasRoot("Page");
    auto* list = engine::ui::MakeImage(root, "List", "", {0, 0}, {600, 400});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    auto* viewport = engine::ui::MakeStretched(list, "Viewport");
    // The content is 1200 high in a list of 400, which leaves 800 to scroll; a short drag from the
    // top cannot reach the bottom.
    auto* content = engine::ui::MakeRect(viewport, "Content", {0, 0}, {600, 1200});
    auto* contentRect = dynamic_cast<engine::RectTransform*>(content->GetTransform());
    // Pivot and anchors lie on the top edge, so the list starts at its top and the first drag
    // begins far from the end.
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchorMin({0.5f, 1});
    contentRect->SetAnchorMax({0.5f, 1});
    scroll->SetViewport(dynamic_cast<engine::RectTransform*>(viewport->GetTransform()));
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* control = list->AddComponent<sdk::JQScrollRectControl>();
    int bottoms = 0;
    control->OnBottom = [&] { ++bottoms; };
    game.Frames(2);
    game.Drag({360, 500}, {360, 560}, 0.3f);  // a short drag: not at the bottom yet
    EXPECT_EQ(bottoms, 0);
    // Position 0 is the bottom. The count of 1 after the next drag covers this jump too, so jump
    // and drag together ask for more just once.
    scroll->SetVerticalNormalizedPosition(0);
    game.Frames(1);
    game.Drag({360, 600}, {360, 700}, 0.3f);
    EXPECT_EQ(bottoms, 1);
}

// A pop-up copied from one on the page fades its own decline button in, not the original's.
TEST(JQNoThanksFade, ALiveCopyFadesItsOwnImage) {
    engine::testing::Harness game;
    auto* root = engine::ui::MakeCanvasRoot("Page");
    auto* popup = engine::ui::MakeRect(root, "Popup", {}, {400, 400});
    auto* label = engine::ui::MakeImage(popup, "Label", "", {0, -100}, {200, 60});
    auto* fade = popup->AddComponent<sdk::JQNoThanksFade>();
    // The popup has no image of its own, so the fade is pointed at a child. That makes the
    // reference one that copying must redirect to the copy's child.
    fade->image = label->GetComponent<engine::Image>();
    fade->noThankDelayTime = 1;
    // The original finishes its fade before it is copied, so an alpha of 0 on the copied label
    // later can come only from the copy's own fade.
    game.Step(2.0f);
    ASSERT_FLOAT_EQ(label->GetComponent<engine::Image>()->GetColor().a, 1.0f);

    auto* copy = engine::Instantiate(popup, root->GetTransform());
    ASSERT_NE(copy, nullptr);
    auto* copiedLabel = copy->GetTransform()->Find("Label")->GetGameObject()->GetComponent<engine::Image>();
    EXPECT_EQ(copy->GetComponent<sdk::JQNoThanksFade>()->image.Get(), copiedLabel);
    // 0.5 s lies inside the copy's delay of 1 s; the 1.5 s that follow bring it to 2 s, where the
    // original was fully visible too.
    game.Step(0.5f);
    EXPECT_FLOAT_EQ(copiedLabel->GetColor().a, 0.0f) << "the copy starts its own fade";
    EXPECT_FLOAT_EQ(label->GetComponent<engine::Image>()->GetColor().a, 1.0f);
    game.Step(1.5f);
    EXPECT_FLOAT_EQ(copiedLabel->GetColor().a, 1.0f);
}

} // namespace
