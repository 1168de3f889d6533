#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"
#include "sdk/core/JQWidgets.h"

#include <gtest/gtest.h>

namespace {

TEST(JQViewAdjust, MatchesWidthOnlyOnScreensNarrowerThanNineBySixteen) {
    struct Case { int width, height; float match; };
    const Case cases[] = {{720, 1280, 1.0f}, {720, 1281, 0.0f}, {1080, 2400, 0.0f}, {1536, 2048, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::testing::Harness game({.screenWidth = c.width, .screenHeight = c.height});
        auto* root = engine::ui::MakeCanvasRoot("Page");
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
    fade->noThankDelayTime = 2;
    auto* image = button->GetComponent<engine::Image>();
    game.Step(1.9f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    game.Step(0.8f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);

    auto* other = engine::ui::MakeImage(root, "NoThanks2", "", {0, -300}, {200, 60});
    other->AddComponent<sdk::JQNoThanksFade>()->noThankDelayTime = 1;
    game.Step(1.25f);
    const float partway = other->GetComponent<engine::Image>()->GetColor().a;
    EXPECT_GT(partway, 0.0f);
    EXPECT_LT(partway, 1.0f);
    other->SetActive(false);
    game.Step(1.0f);
    EXPECT_FLOAT_EQ(other->GetComponent<engine::Image>()->GetColor().a, partway) << "the fade stopped";
}

TEST(JQViewAni, PopsInFromEightyFivePercentEachTimeItIsEnabled) {
    engine::testing::Harness game;
    auto* root = engine::ui::MakeCanvasRoot("Page");
    auto* panel = engine::ui::MakeRect(root, "Panel");
    panel->SetActive(false);
    panel->AddComponent<sdk::JQViewAni>()->viewType = sdk::ViewAniType::Scale_Outback;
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
