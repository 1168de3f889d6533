/*
 * One test starts a board game from an asset root that holds no tables and follows the start
 * through the UI stack to the retry dialog. The number of matching log lines tells how often the
 * start was tried.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "framework/CurrentGameName.h"
#include "framework/UIComponent.h"
#include "games/shell/GameManager.h"
#include "games/shell/UIMain.h"
#include "games/shell/UITryAgain.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// A board game whose level table is missing gets the retry dialog instead of a board that would
// read goals from an empty table; its button tries the start again.
TEST(UIMain, ABoardGameWithoutLevelsShowsTheRetryDialogInsteadOfABoard) {
    testsupport::TempDir emptyAssets;
    // Tables are kept once read, so the root has to point at the empty directory before the start
    // asks for one.
    engine::Resources::SetRoot(emptyAssets.Path());
    engine::testing::Harness game({.render = true});
    testsupport::LogCapture log;
    fw::CurrentGameName = "PopStar";
    games::GameManager::GameIndex = 2;
    auto* global = engine::GameObject::Create("Global");
    engine::GameObject::Create("UICamera", global)->AddComponent<engine::Camera>();
    auto* stack = engine::GameObject::Create("UIComponent", global)->AddComponent<fw::UIComponent>();
    game.Step(0.1f);

    ASSERT_TRUE(stack->Add<games::UIMain>(fw::_UIType::UIMain));
    game.Step(0.5f);
    EXPECT_TRUE(stack->HaveUI(fw::_UIType::UITryAgain));
    EXPECT_FALSE(stack->HaveUI(fw::_UIType::UIPopStar));
    EXPECT_EQ(log.Count("TablePopStarLevel has no levels"), 1);

    ASSERT_TRUE(games::UITryAgain::Instance);
    ASSERT_TRUE(game.TapObject("okBtn"));
    game.Step(0.5f);
    // The capture adds up: 1 from the first start plus 1 from the tap, so a button that only
    // closed the dialog would leave it at 1.
    EXPECT_EQ(log.Count("TablePopStarLevel has no levels"), 2) << "the button tried the start again";
    EXPECT_TRUE(stack->HaveUI(fw::_UIType::UITryAgain));
    // Both selections are globals that outlive the scene, so they are put back by hand for later
    // tests.
    games::GameManager::GameIndex = -1;
    fw::CurrentGameName.clear();
}

} // namespace
