/*
 * Drives the bubble box page through a simulated game: it is shown through SDKUIManager, time
 * moves on with Frames and Step, and taps are sent by object name. The results are read from
 * BubbleModel and from what world.device recorded. Each test builds its world first, before
 * touching the singletons. The cases are a normal tap, a tap that brings the scene advert instead,
 * and a removal during the entrance.
 */
#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/boxes/JQBubbleBoxView.h"
#include "tests/support/sdk/BoxPagesWorld.h"
#include "tests/support/sdk/LifeRecorder.h"

#include <gtest/gtest.h>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

JQBubbleBoxView* Bubble() {
    auto* page = SDKUIManager::Instance()->GetView(SceneType::BubbleBox);
    return page ? page->GetComponent<JQBubbleBoxView>() : nullptr;
}

TEST(JQBubbleBoxView, PopsInWhereTheGameAskedIgnoresTapsWhileItFadesInThenPaysAfterItsAdvert) {
    BoxPagesWorld world;
    auto life = std::make_shared<testsupport::LifeRecorder>();
    BubbleModel::Instance()->showPos = {0, 250, 0};
    SDKUIManager::Instance()->ShowView(SceneType::BubbleBox, life);
    world.game.Frames(3);
    ASSERT_TRUE(Bubble());
    EXPECT_EQ(Bubble()->root->LocalPosition().y, 250);
    EXPECT_FALSE(Bubble()->lizi->ActiveSelf()) << "the sparkles come once it has settled";
    ASSERT_TRUE(world.game.TapObject("BubbleBtn"));
    EXPECT_TRUE(world.Shown(SceneType::BubbleBox)) << "a tap during the entrance does nothing";
    EXPECT_TRUE(world.device->plays.empty());

    // The entrance is over within these 0.6 s, so the button that did nothing above now acts.
    world.game.Step(0.6f);
    EXPECT_TRUE(Bubble()->lizi->ActiveSelf());
    ASSERT_TRUE(world.game.TapObject("BubbleBtn"));
    world.game.Frames(1);
    EXPECT_FALSE(world.Shown(SceneType::BubbleBox));
    EXPECT_EQ(life->events.back(), "OnDestroy");
    ASSERT_EQ(world.device->plays.size(), 1u);
    EXPECT_EQ(world.device->plays[0].placement, "BubbleBox");
    // The page is already destroyed here, so the coins and the reward dialog have to follow from
    // the advert's completion without it.
    world.device->Watch();
    world.game.Step(0.2f);
    EXPECT_GE(JQCurrencyMallModel::GameCoin(), 1.0);
    EXPECT_TRUE(world.Shown(SceneCommonType::RewardView));
}

TEST(JQBubbleBoxView, ADueSceneAdvertReplacesTheRewardAndStillCountsAsAShow) {
    BoxPagesWorld world;
    world.device->offerWallReady = true;
    ConfigModel config;
    config.SceneAd = SceneAd{};
    config.SceneAd->OKSpinPlacement = "scene_placement";
    // With 1 the scene advert is due on the first tap of a fresh world.
    config.SceneAd->BubbleBoxFirstInterstitial = 1;
    ConfigManager::Instance()->_configModel = config;
    SDKUIManager::Instance()->ShowView(SceneType::BubbleBox, nullptr);
    world.game.Step(1);
    ASSERT_TRUE(world.game.TapObject("BubbleBtn"));
    world.game.Frames(1);
    EXPECT_FALSE(world.Shown(SceneType::BubbleBox));
    EXPECT_EQ(world.device->offerWallOpened, std::vector<std::string>{"scene_placement"});
    EXPECT_TRUE(world.device->plays.empty()) << "no reward advert";
    EXPECT_EQ(BubbleModel::Instance()->currentLevel(), 1);
    EXPECT_TRUE(BubbleModel::Instance()->lastShowTime);
}

TEST(JQBubbleBoxView, ABoxRemovedDuringItsEntranceEndsItsTweensWithoutACallIntoIt) {
    BoxPagesWorld world;
    SDKUIManager::Instance()->ShowView(SceneType::BubbleBox, nullptr);
    world.game.Frames(3);
    BubbleModel::Instance()->Remove();
    // One second outlasts the entrance, so a tween left running would have time to call into the
    // removed page.
    world.game.Step(1);
    EXPECT_FALSE(world.Shown(SceneType::BubbleBox));
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

} // namespace
