/*
 * Tests the slot page and its ScrollMachine reels. Open fills SlotModel with nine awards, the
 * limits and today's count before showing the page, because the strips and the number of spins
 * come from them. A spin goes from the tap through a watched advert to three staggered reels and,
 * a second after the last stop, to the reward. The tests step to moments along that line and
 * measure symbol heights, where 0 is the middle.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "sdk/core/JQToastView.h"
#include "sdk/pages/SlotModel.h"
#include "sdk/pages/boxes/JQSlotView.h"
#include "tests/support/sdk/BoxPagesWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

void GiveAwards(int awardId) {
    auto* model = SlotModel::Instance();
    // The model is a singleton, so without clearing, a second call would append nine more awards.
    model->slotConfig.awards.clear();
    // Ids run from 1 to 9 in strip order, so award n is symbol n - 1 and its place can be worked
    // out by hand.
    for (int id = 1; id <= 9; ++id) {
        RZAward award;
        award.id = std::to_string(id);
        model->slotConfig.awards.push_back(award);
    }
    model->awardId = awardId;
}

void Open(BoxPagesWorld& world, int perRound, int perDay, int today = 0) {
    GiveAwards(4);
    JQGameSceneConfig rules;
    rules.levelMaxPerRound = perRound;
    rules.levelMaxPerDay = perDay;
    SlotModel::Instance()->SceneConfig = rules;
    // The current level is the number of spins already used today, which is taken off the daily
    // limit.
    SlotModel::Instance()->SetCurrentLevel(today);
    SDKUIManager::Instance()->ShowView(SceneType::Slot, nullptr);
    world.game.Step(0.3f);
}

JQSlotView* Slot() {
    auto* page = SDKUIManager::Instance()->GetView(SceneType::Slot);
    return page ? page->GetComponent<JQSlotView>() : nullptr;
}

// The heights of a reel's symbols, in creation order.
std::vector<float> Heights(ScrollMachine* reel) {
    std::vector<float> heights;
    // Rounded to hundredths so that the lists can be compared exactly despite small float errors.
    for (auto& item : reel->machineItemList) heights.push_back(std::round(item->GetTransform()->LocalPosition().y * 100) / 100);
    return heights;
}

float AwardHeight(ScrollMachine* reel, int id) {
    for (auto& item : reel->machineItemList)
        if (item->data.id == std::to_string(id)) return item->GetTransform()->LocalPosition().y;
    // A height far off the strip, so a missing award fails the checks for the middle.
    return 1e9f;
}

// Spins once: the tap, the watched advert, the reels' 4.6 s and the second before the reward.
void Spin(BoxPagesWorld& world) {
    ASSERT_TRUE(world.game.TapObject("SpinBtn"));
    world.game.Frames(1);
    world.device->Watch();
    // Covers the 4.6 s of the reels and the second after them, 5.6 s in all.
    world.game.Step(6);
}

TEST(ScrollMachine, TheStripIsLaidFromTheAwardsAndEveryStopBringsTheAwardToTheMiddle) {
    BoxPagesWorld world;
    Open(world, -1, -1);
    auto* reel = Slot()->match1.Get();
    // The spacing is 109 and the nine symbols take 9 x 109 = 981. The first lies at +109 and the
    // last at 109 - 8 x 109 = -763; the top edge, two spacings above the middle, is 218.
    EXPECT_EQ(reel->itemHeightDis, 109);
    EXPECT_EQ(reel->topPos_y, 218);
    EXPECT_EQ(reel->bottomPos_y, -763);
    EXPECT_EQ(reel->frameDis, 981);
    EXPECT_EQ(Heights(reel), (std::vector<float>{109, 0, -109, -218, -327, -436, -545, -654, -763}));
    EXPECT_EQ(reel->machineItemList[0]->GetGameObject()->Name(), "scrollItem_0");
    // From the laid strip: award 1 sits at +109 (4 turns + 109), award 3 at -109 (4 turns + 654 + 218).
    struct Case { int id; float distance; };
    for (const Case c : {Case{1, 4 * 981.0f + 109}, Case{2, 4 * 981.0f}, Case{3, 4 * 981.0f + 654 + 218}}) {
        // Symbols move downwards. Award 3 goes 654 from -109 to the bottom edge, reappears at 218
        // and drops that far to 0. With four full turns of 981 this makes 3924 + 872 = 4796.
        reel->stopId = c.id;
        EXPECT_FLOAT_EQ(reel->GetTotalDis(), c.distance) << c.id;
    }
    // From wherever the last stop left the strip, each award ends at height 0.
    for (int id : {7, 1, 9, 9, 3}) {
        SCOPED_TRACE(id);
        reel->StartScroll(id, nullptr);
        // A reel runs for 4 s, so it has stopped by now. The 9 is asked for twice in a row to
        // cover a start with the award already in the middle.
        world.game.Step(4.3f);
        EXPECT_NEAR(AwardHeight(reel, id), 0, 0.01f);
        const auto heights = Heights(reel);
        for (float h : heights) EXPECT_TRUE(h <= 218.01f && h >= -763.01f) << h;
    }
}

TEST(JQSlotView, AVisitSpinsItsRoundStoppingEveryReelOnTheAwardAndClosesItselfAfterTheLast) {
    BoxPagesWorld world;
    Open(world, 3, -1);
    EXPECT_EQ(world.game.FindText("CurrentText"), "Spins:0/3");
    for (int spin = 1; spin <= 3; ++spin) {
        SCOPED_TRACE(spin);
        ASSERT_TRUE(world.game.TapObject("SpinBtn"));
        world.game.Frames(1);
        EXPECT_EQ(world.device->plays.back().placement, "Slot");
        EXPECT_EQ(world.device->Last("buttom_click"), R"({"page_name":"slot","buttom_stutas":"2","check-day":null})");
        world.device->Watch();
        // The reels start 0.3 s apart and each runs 4 s: the first has stopped at 4.1 s, the third
        // still runs then.
        world.game.Step(4.15f);
        EXPECT_NEAR(AwardHeight(Slot()->match1.Get(), 4), 0, 0.01f);
        EXPECT_GT(std::fabs(AwardHeight(Slot()->match3.Get(), 4)), 1);
        ASSERT_TRUE(world.game.TapObject("BackBtn"));  // busy: ignored
        // Now at 4.75 s, past the third reel's stop at 4.6 s but before the reward at 5.6 s.
        world.game.Step(0.6f);
        for (auto* reel : {Slot()->match1.Get(), Slot()->match2.Get(), Slot()->match3.Get()})
            EXPECT_NEAR(AwardHeight(reel, 4), 0, 0.01f);
        EXPECT_EQ(world.device->Count("reward_get"), spin - 1) << "the reward comes a second after the stop";
        world.game.Step(1.1f);
        EXPECT_EQ(world.device->Count("reward_get"), spin);
        EXPECT_EQ(SlotModel::Instance()->currentLevel(), spin);
        // Takes the dialog away so that the next spin's reward does not have to queue behind it.
        SDKUIManager::Instance()->DestroyView(SceneCommonType::RewardView);
        world.game.Frames(1);
        // After the third spin the page is closing, so its counter is read only before that.
        if (spin < 3) {
            EXPECT_EQ(world.game.FindText("CurrentText"), "Spins:" + std::to_string(spin) + "/3");
        }
    }
    EXPECT_FALSE(world.Shown(SceneType::Slot));
    EXPECT_EQ(world.device->Count("page_quit_click"), 0) << "the automatic close is not the player's";
    EXPECT_EQ(world.device->Adverts("1"), 0);
    EXPECT_EQ(world.device->Adverts("0"), 3);
}

TEST(JQSlotView, TheSpinsOfAVisitAreThoseOfItsRoundNoMoreThanTodayAllows) {
    // A visit gets the smaller of the round's spins and those left today, and -1 sets no limit. A
    // round of 3 with 3 of 5 used leaves 5 - 3 = 2, shown as 0/2. The text is empty when there is
    // one spin or none.
    struct Case { int perRound, perDay, today; const char* text; bool spins; };
    const Case cases[] = {
        {1, -1, 0, "", true},
        {-1, 5, 4, "", true},    // one spin left today
        {3, 5, 3, "Spins:0/2", true},
        {-1, 5, 5, "", false},   // the cap: only the toast
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.perRound) + " " + std::to_string(c.perDay) + " " + std::to_string(c.today));
        BoxPagesWorld world;
        Open(world, c.perRound, c.perDay, c.today);
        EXPECT_EQ(world.game.FindText("CurrentText"), c.text);
        ASSERT_TRUE(world.game.TapObject("SpinBtn"));
        world.game.Frames(1);
        if (!c.spins) {
            EXPECT_TRUE(world.device->plays.empty());
            EXPECT_EQ(world.device->Last("buttom_click"), R"({"page_name":"slot","buttom_stutas":"3","check-day":null})");
            EXPECT_EQ(JQToastView::Instance->contentText->GetText(), "Today's limit has been reached. Come back tomorrow!");
            EXPECT_TRUE(world.Shown(SceneType::Slot));
            continue;
        }
        world.device->Watch();
        world.game.Step(6);
        EXPECT_EQ(world.device->Count("reward_get"), 1);
        // A text means that more than one spin was granted, so the page stays open after the
        // first.
        EXPECT_EQ(world.Shown(SceneType::Slot), std::string(c.text) != "") << "a one-spin visit closes after it";
    }
}

TEST(JQSlotView, AnAdvertClosedEarlyLeavesTheSpinUnusedAndTheBackButtonQuits) {
    BoxPagesWorld world;
    Open(world, 3, -1);
    ASSERT_TRUE(world.game.TapObject("SpinBtn"));
    world.game.Frames(1);
    world.device->CloseEarly();
    world.game.Step(5);
    EXPECT_EQ(Slot()->playTimes, 0);
    EXPECT_EQ(world.device->Count("reward_get"), 0);
    EXPECT_EQ(world.game.FindText("CurrentText"), "Spins:0/3");
    // A full spin after the aborted one shows that the page did not stay busy.
    Spin(world);
    EXPECT_EQ(world.device->Count("reward_get"), 1);
    SDKUIManager::Instance()->DestroyView(SceneCommonType::RewardView);
    world.game.Frames(1);
    ASSERT_TRUE(world.game.TapObject("BackBtn"));
    world.game.Frames(1);
    EXPECT_FALSE(world.Shown(SceneType::Slot));
    EXPECT_EQ(world.device->Last("page_quit_click"), R"({"page_name":"slot"})");
    EXPECT_TRUE(SlotModel::Instance()->lastShowTime);
}

TEST(JQSlotView, ASceneChangeMidSpinEndsTheReelsAndPaysNothing) {
    BoxPagesWorld world;
    Open(world, 3, -1);
    ASSERT_TRUE(world.game.TapObject("SpinBtn"));
    world.game.Frames(1);
    world.device->Watch();
    // All three reels are moving at 2 s: the last started at 0.6 s and the first stops at 4 s.
    world.game.Step(2);
    SDKUIManager::Instance()->DestroyView(SceneType::Slot);
    // Reaches 8 s, well past the 5.6 s at which the reward would have come.
    world.game.Step(6);
    EXPECT_EQ(world.device->Count("reward_get"), 0);
    EXPECT_FALSE(world.Shown(SceneCommonType::RewardView));
}

} // namespace
