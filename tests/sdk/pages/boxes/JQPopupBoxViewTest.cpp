/*
 * Covers the popup box: opening its gift, declining it, and tapping it once the daily cap is
 * reached. Open stores the scene rules in PopupBoxModel and then shows the page, so a test has to
 * set the rules and the current level beforehand. Taps are judged by the page's presence, the
 * reported events and the adverts recorded by type, where "0" is the reward advert and "1" the
 * interstitial.
 */
#include "sdk/core/JQEnterSdkConfig.h"
#include "engine/ui/Text.h"
#include "sdk/core/JQToastView.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/boxes/JQPopupBoxView.h"
#include "tests/support/sdk/BoxPagesWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

void Open(BoxPagesWorld& world, JQGameSceneConfig rules = {}) {
    // Default-made rules hold 0 here and are given -1, so a test that names no cap can open the
    // gift; a given cap such as 2 passes unchanged.
    rules.levelMaxPerDay = rules.levelMaxPerDay == 0 ? -1 : rules.levelMaxPerDay;
    PopupBoxModel::Instance()->SceneConfig = rules;
    SDKUIManager::Instance()->ShowView(SceneType::PopupBox, nullptr);
    world.game.Step(0.3f);
}

TEST(JQPopupBoxView, OpeningTheGiftPulsesOnceThenClosesAndStartsThePaidReward) {
    BoxPagesWorld world;
    Open(world);
    ASSERT_TRUE(world.game.TapObject("BoxBtn"));
    world.game.Step(0.3f);
    ASSERT_TRUE(world.game.TapObject("BoxTextBtn"));  // during the pulse: ignored
    ASSERT_TRUE(world.game.TapObject("NoThanksBtn"));  // and so is a decline
    // With the 0.3 s above this makes 0.9 s since the tap, enough for the pulse to end and the
    // page to close.
    world.game.Step(0.6f);
    EXPECT_FALSE(world.Shown(SceneType::PopupBox));
    ASSERT_EQ(world.device->plays.size(), 1u);
    EXPECT_EQ(world.device->plays[0].placement, "PopupBox");
    EXPECT_EQ(world.device->plays[0].adType, "0");
    EXPECT_EQ(world.device->Count("buttom_click"), 1);
    EXPECT_EQ(world.device->Last("buttom_click"), R"({"page_name":"popbox","buttom_stutas":"2","check-day":null})");
    EXPECT_EQ(world.device->Count("buttom_click_cancel"), 0);
    // The show time is set at the close, before the advert is watched, while the level goes to 1
    // only after Watch.
    EXPECT_TRUE(PopupBoxModel::Instance()->lastShowTime) << "every close restarts the interval";
    world.device->Watch();
    world.game.Step(0.2f);
    EXPECT_EQ(world.device->Count("reward_get"), 1);
    EXPECT_EQ(PopupBoxModel::Instance()->currentLevel(), 1);
}

TEST(JQPopupBoxView, DecliningReportsTheCancelAndMayPlayTheInterstitial) {
    struct Case { int firstInterstitial; int interstitials; };
    // On a first decline 1 plays the interstitial at once, 0 plays none, and 2 is not due yet.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{2, 0}}) {
        SCOPED_TRACE(c.firstInterstitial);
        BoxPagesWorld world;
        JQGameSceneConfig rules;
        rules.firstInterstitial = c.firstInterstitial;
        Open(world, rules);
        ASSERT_TRUE(world.game.TapObject("NoThanksBtn"));
        world.game.Step(0.2f);
        EXPECT_FALSE(world.Shown(SceneType::PopupBox));
        EXPECT_EQ(world.device->Last("buttom_click_cancel"), R"({"page_name":"popbox"})");
        EXPECT_EQ(world.device->Adverts("1"), c.interstitials);
        EXPECT_EQ(world.device->Adverts("0"), 0);
        EXPECT_TRUE(PopupBoxModel::Instance()->lastShowTime);
    }
}

TEST(JQPopupBoxView, AtTheDailyCapTheGiftOnlyTellsThePlayerSo) {
    BoxPagesWorld world;
    JQGameSceneConfig rules;
    rules.levelMaxPerDay = 2;
    // A level of 2 against a cap of 2 already counts as reached.
    PopupBoxModel::Instance()->SetCurrentLevel(2);
    Open(world, rules);
    ASSERT_TRUE(world.game.TapObject("BoxBtn"));
    world.game.Step(1);
    EXPECT_TRUE(world.Shown(SceneType::PopupBox));
    EXPECT_TRUE(world.device->plays.empty());
    // The status is "3" when the cap stops the tap and "2" when the tap leads to an advert.
    EXPECT_EQ(world.device->Last("buttom_click"), R"({"page_name":"popbox","buttom_stutas":"3","check-day":null})");
    ASSERT_TRUE(JQToastView::Instance);
    EXPECT_EQ(JQToastView::Instance->contentText->GetText(), "Today's limit has been reached. Come back tomorrow!");
    ASSERT_TRUE(world.game.TapObject("NoThanksBtn"));
    world.game.Step(0.2f);
    EXPECT_FALSE(world.Shown(SceneType::PopupBox)) << "it can still be declined";
}

} // namespace
