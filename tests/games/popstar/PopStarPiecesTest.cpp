#include "engine/core/GameObject.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "framework/DelayComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "games/popstar/PopStarBubble.h"
#include "games/popstar/UIPopStar.h"

#include <gtest/gtest.h>

namespace {

using games::PopStarBubble;
using games::UIPopStar;

engine::GameObject* OpenHud() {
    auto hud = engine::Resources::Load<engine::GameObjectTemplate>("UI/PopStar/UIPopStar");
    return hud ? engine::Instantiate(hud) : nullptr;
}

// Pools outlive scenes: a star whose copy went with the HUD it lived in is never handed out again;
// the next take is a new star built under the HUD that is open now.
TEST(PopStarPieces, AStarWhoseCopyDiedWithItsSceneIsMadeAnew) {
    engine::testing::Harness game;
    engine::GameObject::Create("Global")->AddComponent<fw::DelayComponent>();
    auto* first = OpenHud();
    ASSERT_TRUE(first);
    auto star = fw::ObjectPoolUtils<PopStarBubble>::GetObj();
    ASSERT_TRUE(star->bubbleGo) << "built under the HUD's star container";
    star->Recycle(0, false);
    star.reset();
    game.Frames(2);
    ASSERT_EQ(fw::ObjectPoolUtils<PopStarBubble>::GetSize(), 1);
    engine::Object::DestroyImmediate(first);
    auto* second = OpenHud();
    ASSERT_TRUE(second);
    auto again = fw::ObjectPoolUtils<PopStarBubble>::GetObj();
    ASSERT_TRUE(again->bubbleGo);
    EXPECT_EQ(again->bubbleGo->GetTransform()->Parent(), UIPopStar::Instance->bubbleParent.Get());
    EXPECT_EQ(fw::ObjectPoolUtils<PopStarBubble>::GetTotalCreated(), 2);
}

// The score's count-up writes through references: a HUD closed while it counts is not touched.
TEST(PopStarPieces, TheScoreCountUpOfAClosedViewWritesNothing) {
    engine::testing::Harness game;
    engine::GameObject::Create("Global")->AddComponent<fw::DelayComponent>();
    auto* first = OpenHud();
    ASSERT_TRUE(first);
    game.Frames(1);
    UIPopStar::Instance->SetNow(500, 100);
    game.Frames(2);
    engine::Object::Destroy(first);
    game.Step(1);
    SUCCEED() << "the sanitizers saw no write into the closed view";
    auto* second = OpenHud();
    game.Frames(1);
    UIPopStar::Instance->SetNow(20, 0);
    game.Step(1);
    EXPECT_EQ(UIPopStar::Instance->NowTxt->GetText(), "0") << "the end shows the stored score";
    (void)second;
}

} // namespace
