/*
 * Plays the scratch card page from its limits to its last card, with the device service's adverts
 * ended by hand. Open() puts the scene's rules and today's count into ScratchCardModel and then
 * shows the page; Unlock() and Scratch() take the front card through one game. A card goes from
 * locked to unlocked by a watched advert, is scratched, shows its win, and pays through the reward
 * dialog, whose end brings the next card or closes the page. The card's grid and its cover
 * pictures are also checked alone.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "sdk/pages/ScratchCardModel.h"
#include "sdk/pages/SettlementModel.h"
#include "sdk/pages/scratch/CardItem.h"
#include "sdk/pages/scratch/CardLayout.h"
#include "sdk/pages/scratch/EraseMask.h"
#include "sdk/pages/scratch/JQScratcherView.h"
#include "sdk/pages/scratch/ScratcherCard.h"
#include "tests/support/sdk/BoxPagesWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

// The rules and the count must be in the model before ShowView, since the page works out its cards
// while it opens. A maximum of -1 means no limit; today is the number of cards already played.
void Open(BoxPagesWorld& world, int perRound, int perDay, int today = 0) {
    JQGameSceneConfig rules;
    rules.levelMaxPerRound = perRound;
    rules.levelMaxPerDay = perDay;
    ScratchCardModel::Instance()->SceneConfig = rules;
    ScratchCardModel::Instance()->SetCurrentLevel(today);
    SDKUIManager::Instance()->ShowView(SceneType::ScratchCard, nullptr);
    world.game.Step(0.3f);
}

// Null once the page has closed, so a test that may have closed it checks this first.
JQScratcherView* Page() {
    auto* page = SDKUIManager::Instance()->GetView(SceneType::ScratchCard);
    return page ? page->GetComponent<JQScratcherView>() : nullptr;
}

bool Active(const char* name) {
    auto* object = engine::GameObject::Find(name);
    return object && object->ActiveInHierarchy();
}

// Watches the unlocking advert of the front card.
void Unlock(BoxPagesWorld& world) {
    ASSERT_TRUE(world.game.TapObject("VideoBtn"));
    world.game.Frames(1);
    // The advert is started by the tap and one frame; only then is there one for Watch() to end
    // with a reward. The two frames after it let the page take the result.
    world.device->Watch();
    world.game.Frames(2);
}

// Five strokes across the front card's cover (centre at the screen point 360, 580).
void Scratch(BoxPagesWorld& world) {
    // The cover is 540 by 420, so around this centre it spans 90 to 630 across and 370 to 790
    // upwards. Strokes 80 apart from 420 to 740 run its full width and leave 50 beyond the outer
    // ones.
    for (float y : {420.0f, 500.0f, 580.0f, 660.0f, 740.0f}) world.game.Drag({90, y}, {630, y}, 0.4f);
    world.game.Step(0.3f);
}

TEST(CardLayout, EveryGridHoldsTheAwardInThreeCellsAndSixDifferentGreySymbolsElsewhere) {
    BoxPagesWorld world;
    Open(world, -1, -1);
    auto* layout = Page()->currentCard->cardLayout.Get();
    for (int seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each grid repeatable, so a failing one can be found again by the
        // number in the trace.
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        const int award = seed % CardLayout::SymbolCount;
        layout->Layout(award);
        ASSERT_EQ(layout->cardDic.size(), 9u);
        // A multiset keeps repeats. With nine cells, three of them the award, six different others
        // mean that each of those occurs just once.
        std::multiset<int> symbols;
        for (const auto& [cell, symbol] : layout->cardDic) symbols.insert(symbol);
        EXPECT_EQ(symbols.count(award), 3u);
        std::set<int> others(symbols.begin(), symbols.end());
        others.erase(award);
        EXPECT_EQ(others.size(), 6u);
        for (auto& item : layout->items) {
            const auto tint = item->cardIcon->GetColor();
            // Compares two bools, so it fails both for a grey award cell and for another symbol in
            // full colour.
            EXPECT_EQ(tint.r < 0.9f, item->cardId != award) << "only the award's cells are drawn in full colour";
        }
    }
}

TEST(JQScratcherView, AVisitOffersItsRoundNoMoreThanTodayLeftAndTheCapLocksTheCard) {
    struct Case { int perRound, perDay, today; const char* left; bool capped; };
    // The smaller of the round and what the day leaves: no limits show 999, a day of 5 with 3
    // played leaves 2, and a round of 3 with the day used up leaves 0, which takes away the video
    // button.
    const Case cases[] = {
        {-1, -1, 0, "999", false},
        {1, -1, 0, "1", false},  // the defaults of a scene the server does not list
        {-1, 5, 3, "2", false},
        {3, 5, 5, "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        BoxPagesWorld world;
        Open(world, c.perRound, c.perDay, c.today);
        EXPECT_EQ(world.game.FindText("CardsLeftText"), c.left);
        EXPECT_TRUE(Active("LockView"));
        EXPECT_EQ(Active("VideoBtn"), !c.capped);
        EXPECT_EQ(world.game.FindText("TipsText"), c.capped ? "No more cards today. Come back tomorrow!"
                                                            : "Watch a video to unlock this card");
        EXPECT_TRUE(Page()->currentCard->scratchers->isLock);
        EXPECT_TRUE(Active("CloseBtn"));
    }
}

TEST(JQScratcherView, OnlyAWatchedAdvertUnlocksTheCardAndTheFirstUnlockShowsTheFingerUntilTheFirstScratch) {
    BoxPagesWorld world;
    Open(world, 2, -1);
    auto* mask = Page()->currentCard->scratchers.Get();
    ASSERT_TRUE(world.game.TapObject("VideoBtn"));
    world.game.Frames(1);
    EXPECT_EQ(world.device->plays.back().placement, "ScratchCard");
    // An advert that cannot load is reported as unsuccessful and leaves the card locked, so the
    // button can be tapped again.
    world.device->FailToLoad();
    world.game.Frames(2);
    EXPECT_EQ(world.device->Last("scratch_buttom_click"), R"({"is_sucessful":"0"})");
    ASSERT_TRUE(world.game.TapObject("VideoBtn"));
    world.game.Frames(1);
    // Closing early ends the advert without its reward, the second way to stay locked.
    world.device->CloseEarly();
    world.game.Frames(2);
    EXPECT_TRUE(mask->isLock) << "no reward, no unlock";
    EXPECT_TRUE(Active("LockView"));
    world.game.Drag({200, 580}, {520, 580}, 0.3f);
    EXPECT_FLOAT_EQ(mask->colorA, 0) << "a locked card cannot be scratched";

    Unlock(world);
    EXPECT_FALSE(mask->isLock);
    EXPECT_FALSE(Active("LockView"));
    EXPECT_FALSE(Active("CloseBtn")) << "the close button waits for the next card";
    EXPECT_EQ(world.device->Last("scratch_buttom_click"), R"({"is_sucessful":"1"})");
    world.game.Step(0.5f);
    EXPECT_TRUE(Active("GuideView"));
    EXPECT_TRUE(Active("Hand"));
    // A short stroke of 60 pixels: enough to count as the first scratch, far too little to finish
    // the cover.
    world.game.Drag({200, 580}, {260, 580}, 0.2f);
    EXPECT_FALSE(Active("GuideView")) << "gone at the first scratch";
    // Stored rather than kept on the page, so the showing is remembered beyond this visit.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ScratchCardModel::FingerGuideKey, 0), 1);
    EXPECT_EQ(world.device->Last("scratch_start"), R"({"cards_num":"0"})");
}

TEST(JQScratcherView, AScratchedCardPaysThroughTheRewardDialogLaysTheNextAndTheLastClosesThePageWithoutAnInterstitial) {
    BoxPagesWorld world;
    // A round of two: the first card shows the change to a fresh one, the second the end of the
    // visit.
    Open(world, 2, -1);
    for (int card = 1; card <= 2; ++card) {
        SCOPED_TRACE(card);
        Unlock(world);
        Scratch(world);
        EXPECT_EQ(world.device->Count("scartch_finished"), card);
        EXPECT_EQ(world.device->Last("scartch_finished"), R"({"cards_num":"0","page_name":"scratchcard"})");
        // Scratch() has run only 0.3 seconds since its last stroke, so the second of showing the
        // win is not over; the 1.1 seconds below pass it.
        EXPECT_FALSE(world.Shown(SceneCommonType::RewardView)) << "the win shows for a second first";
        world.game.Step(1.1f);
        EXPECT_TRUE(world.Shown(SceneCommonType::RewardView));
        EXPECT_EQ(ScratchCardModel::Instance()->currentLevel(), card);
        EXPECT_EQ(world.device->Count("scratch_start"), card) << "raised at every card's first scratch";
        // The page waits for the dialog to go, so removing it is what brings the next card or
        // closes the page.
        SDKUIManager::Instance()->DestroyView(SceneCommonType::RewardView);
        world.game.Frames(2);
        // After the second card the page is gone and Page() would be null.
        if (card == 1) {
            ASSERT_TRUE(Page());
            EXPECT_TRUE(Page()->currentCard->scratchers->GetGameObject()->ActiveSelf()) << "a fresh cover";
            EXPECT_TRUE(Page()->currentCard->scratchers->isLock);
            EXPECT_TRUE(Active("LockView"));
        }
    }
    EXPECT_FALSE(world.Shown(SceneType::ScratchCard));
    EXPECT_EQ(world.device->Adverts("1"), 0);
    EXPECT_EQ(world.device->Count("page_quit_click"), 1);
}

TEST(JQScratcherView, TheCloseButtonMayPlayAnInterstitialAndACardIndexBeyondTheEightWrapsToTheirCovers) {
    BoxPagesWorld world;
    Open(world, -1, -1);
    // Set after Open(), which replaces the whole configuration.
    ScratchCardModel::Instance()->SceneConfig->screenInterstitial = 1;
    auto* card = Page()->currentCard.Get();
    // With eight covers, 9 wraps to 9 - 8 = 1, for the picture as well as for the award.
    card->Layout(9, true);
    EXPECT_EQ(card->scratchers->tex, card->cards[1]);
    EXPECT_EQ(card->cardLayout->awardId, 1);
    // A swap at the end of a long visit: the back card's index runs past seven.
    Page()->nextCardIndex = 8;
    // Called directly to reach the swap without playing eight cards.
    Page()->SettlementComplete();
    world.game.Step(1.2f);
    // The index itself goes on counting; only the choice of picture wraps, 8 back to 0. The front
    // card is read anew from the page because the swap has changed it, so the pointer taken above
    // is no longer the front one.
    EXPECT_EQ(Page()->curCardIndex, 8);
    EXPECT_EQ(Page()->currentCard->scratchers->tex, Page()->currentCard->cards[0]);
    // The swap locks the view while it runs; the close button below needs it unlocked.
    EXPECT_FALSE(Page()->isLockView);

    ASSERT_TRUE(world.game.TapObject("CloseBtn"));
    world.game.Frames(2);
    EXPECT_FALSE(world.Shown(SceneType::ScratchCard));
    EXPECT_EQ(world.device->Adverts("1"), 1);
    EXPECT_TRUE(ScratchCardModel::Instance()->lastShowTime);
}

TEST(ScratcherCard, EveryCoverCanBeFinished) {
    for (int i = 0; i < ScratcherCard::CoverCount; ++i) {
        SCOPED_TRACE(i);
        auto cover = engine::Resources::Load<engine::Texture2D>("Texture/SDK/scratch_cover" + std::to_string(i));
        ASSERT_TRUE(cover);
        EXPECT_EQ(cover->Width(), 540);
        EXPECT_EQ(cover->Height(), 420);
        int clear = 0;
        // Counts pixels that are clear before any scratching. They can never be erased, and the
        // mask finishes at 70 %, so more than 30 % of them would make a card impossible to finish.
        // In whole numbers, a cover of 226800 pixels may have at most 68040.
        for (const auto& p : cover->Pixels()) clear += p.a == 0;
        EXPECT_LE(clear * 10, cover->Width() * cover->Height() * 3) << "no more than 30 % transparent";
    }
}

} // namespace

namespace {

TEST(JQScratcherView, ThePageIsWholeAndPlayableOnAPhoneAndATablet) {
    struct Case { int width, height; const char* name; };
    for (const Case c : {Case{720, 1280, "phone"}, Case{1536, 2048, "tablet"}}) {
        SCOPED_TRACE(c.name);
        BoxPagesWorld world({.render = true, .screenWidth = c.width, .screenHeight = c.height});
        Open(world, 3, -1);
        const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
        // Runs a frame first, so the picture shows the state after the last step.
        const auto shot = [&](const std::string& what) {
            world.game.Frames(1);
            if (folder) world.game.Screenshot(std::string(folder) + "/scratch-" + c.name + "-" + what + ".png");
        };
        shot("locked");
        for (const char* name : {"Title", "CloseBtn", "CardsLeftText", "VideoBtn", "TipsText", "Hint"}) {
            const auto point = world.game.ScreenPointOf(name);
            ASSERT_TRUE(point) << name;
            EXPECT_TRUE(point->x > 0 && point->x < c.width && point->y > 0 && point->y < c.height) << name;
        }
        Unlock(world);
        world.game.Step(0.8f);
        shot("guide");
        // Strokes across the front card's cover wherever it lies on this screen.
        const auto centre = std::optional<engine::Vector2>(engine::RectTransformUtility::WorldToScreenPoint(
            SDKUIManager::Instance()->UICamera(), Page()->currentCard->scratchers->GetTransform()->Position()));
        // The layout is 1280 units high, so the phone has a scale of 1 and the tablet 2048 / 1280
        // = 1.6; half a cover's width is then 270 or 432 pixels.
        const float scale = static_cast<float>(c.height) / 1280.0f;
        // One stroke only, so the picture shows a partly scratched card before the rest is
        // cleared.
        world.game.Drag({centre->x - 200 * scale, centre->y}, {centre->x + 200 * scale, centre->y}, 0.3f);
        shot("scratching");
        // The same five strokes as in Scratch(), given as distances from the centre: -160 stands
        // for its 420 and 160 for its 740.
        for (float dy : {-160.0f, -80.0f, 0.0f, 80.0f, 160.0f})
            world.game.Drag({centre->x - 270 * scale, centre->y + dy * scale}, {centre->x + 270 * scale, centre->y + dy * scale}, 0.4f);
        world.game.Step(0.4f);
        shot("won");
        EXPECT_EQ(world.device->Count("scartch_finished"), 1);
    }
}

} // namespace
