/*
 * Checks the tweens for interface layout, colour and opacity by sampling them half-way and at the
 * end under linear easing. Each test creates its objects inside a harness, starts tweens on a
 * component, steps the engine and reads the component back. The component itself serves as the
 * target, so its tweens can be killed through it and stop when its object is destroyed.
 */
#include "engine/anim/UiTweenShortcuts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using engine::Ease;
using engine::Runtime;

// With the default step, two steps are half of a one-second tween and the whole of a half-second
// one.
void Steps(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) Runtime::Step(dt);
}

TEST(UiTweenShortcuts, AnchoredPositionAndSizeDelta) {
    engine::testing::Harness harness;
    auto* go = engine::GameObject::Create<engine::RectTransform>("Panel");
    // GetTransform returns the base type, so the cast checks that the object really was built with
    // a RectTransform. The assertion leaves the test before a null pointer could be used.
    auto* rect = dynamic_cast<engine::RectTransform*>(go->GetTransform());
    ASSERT_NE(rect, nullptr);
    rect->SetAnchoredPosition({10, 20});
    engine::TweenAnchorPos(rect, {110, 220}, 1)->SetEase(Ease::Linear);
    engine::TweenSizeDelta(rect, {300, 100}, 1)->SetEase(Ease::Linear);
    Steps(2);
    // Half-way values are 10 + 100 / 2 = 60 and 20 + 200 / 2 = 120. A width of 200 on the way to
    // 300 means that the rectangle began 100 wide.
    EXPECT_NEAR(rect->AnchoredPosition().x, 60, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 120, 1e-3f);
    EXPECT_NEAR(rect->SizeDelta().x, 200, 1e-3f);
    Steps(2);
    engine::TweenAnchorPosY(rect, 0, 0.5f)->SetEase(Ease::Linear);
    Steps(2);
    // x keeps the 110 left by the finished tween, so the y shortcut must not write back an older
    // x.
    EXPECT_NEAR(rect->AnchoredPosition().x, 110, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0, 1e-3f);
}

TEST(UiTweenShortcuts, ColourAndAlphaOfGraphicsGroupsAndSprites) {
    engine::testing::Harness harness;
    auto* image = engine::GameObject::Create<engine::RectTransform>("Image")->AddComponent<engine::Image>();
    auto* group = engine::GameObject::Create<engine::RectTransform>("Group")->AddComponent<engine::CanvasGroup>();
    auto* sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    // Starting transparent lets the image fade in while the group, which starts opaque, fades out;
    // both pass 0.5 at the same step.
    image->SetColor(engine::Color(1, 1, 1, 0));
    engine::TweenFade(image, 1, 0.5f)->SetEase(Ease::Linear);
    engine::TweenFade(group, 0, 0.5f)->SetEase(Ease::Linear);
    engine::TweenColor(sprite, engine::Color(0, 0, 1, 1), 0.5f)->SetEase(Ease::Linear);
    Steps(1);
    EXPECT_NEAR(image->GetColor().a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 1);  // fading leaves the colour alone
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(sprite->GetColor().r, 0.5f, 1e-4f);
    Steps(1);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_TRUE(sprite->GetColor() == engine::Color(0, 0, 1, 1));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST(UiTweenShortcuts, StopWithTheirComponentAndKillByIt) {
    engine::testing::Harness harness;
    auto* image = engine::GameObject::Create<engine::RectTransform>("Image")->AddComponent<engine::Image>();
    int completes = 0;
    engine::TweenColor(image, engine::Color::red(), 1)->OnComplete([&] { ++completes; });
    engine::TweenFade(image, 0, 1);
    // Both tweens go at once, and the first must not report completion, as the count is expected
    // to stay at zero to the end.
    EXPECT_EQ(engine::Tweens::Kill(image), 2);
    engine::TweenFade(image, 0, 1)->OnComplete([&] { ++completes; });
    Steps(1);
    engine::Object::Destroy(image->GetGameObject());
    // The 1.5 s stepped here exceeds the 0.75 s the fade had left. `image` must not be used from
    // here on, as its object is gone.
    Steps(6);
    EXPECT_EQ(completes, 0);
    // The cast picks the overload, since a bare nullptr would fit more than one pointer type.
    EXPECT_FALSE(engine::TweenFade(static_cast<engine::Graphic*>(nullptr), 0, 1)->IsActive());
}

} // namespace
