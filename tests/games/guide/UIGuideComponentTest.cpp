#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/Data.h"
#include "games/popstar/UIPopStarInit.h"
#include "games/shell/GameManager.h"
#include "games/shell/GameScenes.h"
#include "tests/games/guide/GuideScene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace guidetest;
using engine::Vector3;
using games::UIGuideComponent;

int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

// The drag hand goes along its points and starts over, with the game's time stopped; paused, it
// stays where it is, and a reset starts it again from the first point.
TEST(UIGuideComponent, TheDragHandMovesAlongItsPointsAndStartsOverWhileTheTimeIsStopped) {
    engine::testing::HarnessOptions options;
    options.dt = 0.01f;
    GuideScene scene({}, options);
    auto* view = scene.stack->Add<UIGuideComponent>(fw::_UIType::UIGuide);
    ASSERT_TRUE(view);
    // A world unit apart: the hand covers one in a quarter of a second, 0.04 a frame.
    const Vector3 a{-1, 0, 0}, b{0, 0, 0}, c{0, 1, 0};
    engine::Time::SetTimeScale(0);
    view->ShowDrag({a, b, c}, {3, 4});
    EXPECT_EQ(view->localChessList, (std::vector<int>{3, 4}));
    auto hand = [&] { return view->Handle->GetTransform()->Position(); };
    auto near = [](Vector3 p, Vector3 q) { return (p - q).Magnitude() < 0.1f; };
    scene.game.Frames(1);
    EXPECT_TRUE(view->HandlePanel->ActiveSelf());
    EXPECT_TRUE(near(hand(), a));
    scene.game.Step(0.5f + 0.25f);
    EXPECT_TRUE(near(hand(), b)) << "one point in a quarter of a second";
    scene.game.Step(0.125f);
    EXPECT_TRUE(near(hand(), (b + c) * 0.5f)) << "at even speed";
    scene.game.Step(0.125f + 0.5f + 0.1f);
    EXPECT_TRUE(near(hand(), a)) << "back on the first point";
    scene.game.Step(0.65f);  // 0.75 s into the second round
    EXPECT_TRUE(near(hand(), b)) << "and round again";

    view->HideLine();
    const Vector3 paused = hand();
    scene.game.Step(0.5f);
    EXPECT_TRUE(near(hand(), paused));
    view->HideHandle();
    EXPECT_FALSE(view->Handle->ActiveSelf());
    view->ResetHandle();
    EXPECT_TRUE(view->Handle->ActiveSelf());
    scene.game.Frames(1);
    EXPECT_TRUE(near(hand(), a));
    scene.game.Step(0.5f + 0.25f);
    EXPECT_TRUE(near(hand(), b));
}

// The guide over the pop-star screen: the square hole on the pause button, the hand beside it and a
// text at the top. Outside the hole the screen is dimmed; inside it the button looks as before.
TEST(UIGuideComponent, TheHoleAndTheHandOverAGameScreen) {
    engine::testing::Harness game(Rendered());
    games::GameScenes::Register();
    games::GameManager::GameIndex = 2;
    fw::CurrentGameName = "PopStar";
    fw::Data::SetPopStarGuideDazi(-1);  // the game's own tutorial stays away
    game.LoadScene("PopStar");
    game.Frames(2);
    if (auto* start = games::UIPopStarInit::Instance.Get()) start->PlayBtnClickEvent();
    game.Step(1);
    auto* pause = engine::GameObject::Find("PauseBtn");
    const auto at = game.ScreenPointOf("PauseBtn");
    ASSERT_TRUE(pause && at);
    const engine::Vector2 inHole = *at + engine::Vector2{-30, 30};  // clear of the hand
    const engine::Vector2 board{360, 500};
    const auto holeBefore = game.PixelAt(inHole);
    const auto boardBefore = game.PixelAt(board);

    auto* view = fw::UIComponent::instance->Add<UIGuideComponent>(fw::_UIType::UIGuide);
    ASSERT_TRUE(view);
    view->TalkShow("GuideTapHere");
    view->TalkWindowPos(static_cast<int>(UIGuideComponent::PosType::Top));
    view->InitFangMask(pause);
    view->ShowClick(pause);
    game.Step(2);
    if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) game.Screenshot(std::string(folder) + "/guide-popstar.png");

    EXPECT_NEAR(Brightness(game.PixelAt(inHole)), Brightness(holeBefore), 12) << "the button shows through the hole";
    EXPECT_LT(Brightness(game.PixelAt(board)), Brightness(boardBefore) * 0.5f) << "the board is dimmed";
    EXPECT_TRUE(view->Center->ActiveInHierarchy());
    EXPECT_TRUE(view->Handle->ActiveInHierarchy());
    const auto handAt = game.ScreenPointOf("Handle");
    ASSERT_TRUE(handAt);
    EXPECT_NEAR(handAt->x, at->x + 30, 2);
    EXPECT_NEAR(handAt->y, at->y - 30, 2);
    games::GameManager::GameIndex = -1;
    fw::CurrentGameName.clear();
}

} // namespace
