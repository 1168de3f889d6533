/*
 * Follows the offline box, where the player picks one of three gifts or declines. Picking hides
 * the other gifts, moves the chosen one to the middle and opens it, and then the page closes and
 * the reward advert starts; declining closes the page with a cancel event and no advert. The tests
 * step time to chosen moments of that sequence and compare the page, the recorded events and the
 * adverts.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "sdk/pages/OfflineBoxModel.h"
#include "sdk/pages/boxes/JQOfflineBoxView.h"
#include "tests/support/sdk/BoxPagesWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

JQOfflineBoxView* Page() {
    auto* page = SDKUIManager::Instance()->GetView(SceneType::OfflineBox);
    return page ? page->GetComponent<JQOfflineBoxView>() : nullptr;
}

TEST(JQOfflineBoxView, ThePickedGiftMovesToTheMiddleOpensAndLeadsToThePaidReward) {
    BoxPagesWorld world;
    OfflineBoxModel::Instance()->SceneConfig = JQGameSceneConfig{};
    OfflineBoxModel::Instance()->SceneConfig->levelMaxPerDay = -1;
    SDKUIManager::Instance()->ShowView(SceneType::OfflineBox, nullptr);
    world.game.Step(0.5f);
    // The result of this tap is not asserted, since the button may not be reachable yet; what
    // matters is that the page stays.
    world.game.TapObject("NoThankBtn");
    world.game.Frames(1);
    ASSERT_TRUE(world.Shown(SceneType::OfflineBox)) << "no-thanks cannot be reached for the first 1.5 s";
    ASSERT_TRUE(world.game.TapObject("Gift2Btn"));
    world.game.Frames(1);
    auto* page = Page();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->items[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(page->items[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(page->items[2]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(page->items[1]->bg->Enabled());
    // By now the move is finished: the gift rests at x 0, y 51 and its opened picture is showing.
    world.game.Step(1.1f);
    const auto at = page->items[1]->GetTransform()->LocalPosition();
    EXPECT_NEAR(at.x, 0, 0.01f);
    EXPECT_NEAR(at.y, 51, 0.01f);
    EXPECT_TRUE(page->items[1]->open->GetGameObject()->ActiveSelf());
    // Busy until the reward starts: no-thanks (grown in by now) does nothing.
    ASSERT_TRUE(world.game.TapObject("NoThankBtn"));
    EXPECT_TRUE(world.Shown(SceneType::OfflineBox));
    world.game.Step(1);
    EXPECT_FALSE(world.Shown(SceneType::OfflineBox));
    ASSERT_EQ(world.device->plays.size(), 1u);
    EXPECT_EQ(world.device->plays[0].placement, "OfflineBox");
    // One click event for the gift and no cancel event confirm that the later tap on no-thanks was
    // dropped, not just delayed.
    EXPECT_EQ(world.device->Count("buttom_click"), 1);
    EXPECT_EQ(world.device->Count("buttom_click_cancel"), 0);
    // The advert has started but nobody has watched it, so the model has no show time yet.
    EXPECT_FALSE(OfflineBoxModel::Instance()->lastShowTime) << "only a paid reward counts";
}

TEST(JQOfflineBoxView, DecliningReportsTheCancelOnly) {
    BoxPagesWorld world;
    SDKUIManager::Instance()->ShowView(SceneType::OfflineBox, nullptr);
    // Waits out the 1.5 s before the button appears and also its growing in.
    world.game.Step(2.2f);
    ASSERT_TRUE(world.game.TapObject("NoThankBtn"));
    world.game.Step(0.2f);
    EXPECT_FALSE(world.Shown(SceneType::OfflineBox));
    EXPECT_EQ(world.device->Last("buttom_click_cancel"), R"({"page_name":"offlinebox"})");
    EXPECT_EQ(world.device->Count("buttom_click"), 0);
    EXPECT_TRUE(world.device->plays.empty());
}

TEST(JQOfflineBoxView, ABoxClosedWhileItsGiftMovesStartsNoReward) {
    BoxPagesWorld world;
    SDKUIManager::Instance()->ShowView(SceneType::OfflineBox, nullptr);
    world.game.Step(0.5f);
    ASSERT_TRUE(world.game.TapObject("Gift1Btn"));
    // Lands in the middle of the gift's move, which the first test allows 1.1 s; the 3 s after the
    // removal cover everything that would have followed.
    world.game.Step(0.5f);
    SDKUIManager::Instance()->DestroyView(SceneType::OfflineBox);  // a scene change
    world.game.Step(3);
    EXPECT_TRUE(world.device->plays.empty());
    EXPECT_FALSE(world.Shown(SceneCommonType::RewardView));
}

} // namespace
