/*
 * Tests the reward dialog and the money behind it: coins drawn locally, amounts granted by the
 * server, and cash passed on to the withdrawal page. Openers call one of the ShowView overloads,
 * an advert may have to be watched first, and then the dialog shows the amounts and may offer a
 * double. The dialog keeps static state, namely rewardCoins, withdrawInfo and a queue of waiting
 * openers, so several tests check that it is emptied. Coins are checked on JQCurrencyMallModel
 * apart from the text on screen, because the two can differ.
 */
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/OfflineBoxModel.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/ScratchCardModel.h"
#include "sdk/pages/SlotModel.h"
#include "sdk/pages/boxes/JQRewardView.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"
#include "tests/support/sdk/BoxPagesWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

// Holds a model's counters in one common form, so a single table can check models of different
// types.
struct Counters {
    int level;
    bool shownNow;
};

Counters CountersOf(const std::string& placement) {
    // A generic lambda, because the models are separate types that merely share these two member
    // names.
    auto read = [](auto* model) { return Counters{model->currentLevel(), model->lastShowTime.has_value()}; };
    if (placement == "BubbleBox") return read(BubbleModel::Instance());
    if (placement == "FloatBox") return read(FloatModel::Instance());
    if (placement == "PopupBox") return read(PopupBoxModel::Instance());
    if (placement == "OfflineBox") return read(OfflineBoxModel::Instance());
    if (placement == "Slot") return read(SlotModel::Instance());
    // The fallback for any other name, so a misspelt placement would silently read the scratch
    // card's counters.
    return read(ScratchCardModel::Instance());
}

// The amount of the withdrawal that the e-mail payout page (the route of an account without a
// currency page of its own) was handed; -1 when it is not open.
double WithdrawalOpened() {
    auto* page = SDKUIManager::Instance()->GetView(SceneCommonType::Withdraw);
    auto* view = page ? page->GetComponent<JQWithdrawView>() : nullptr;
    // The amounts used in these tests are positive, so -1 cannot be taken for a real withdrawal.
    return view && view->_withdrawInfo ? view->_withdrawInfo->amount : -1;
}

std::string Shown(BoxPagesWorld& world, const char* name) {
    // A hidden label may still hold text, so its place on screen is asked first; "(hidden)" keeps
    // such text from passing as shown.
    return world.game.ScreenPointOf(name) ? world.game.FindText(name) : std::string("(hidden)");
}

TEST(JQRewardView, BoxRewardsPayOnlyAfterAWatchedAdvertAndCountTheOpenersShow) {
    enum class Advert { None, Watched, ClosedEarly, FailedToLoad };
    // Being paid and being counted are separate columns because one does not imply the other: the
    // slot's reward through an advert pays but leaves its counters alone.
    struct Case {
        const char* placement;
        bool isShowAd;
        Advert advert;
        bool paid;
        bool counted;
    };
    const Case cases[] = {
        {"BubbleBox", true, Advert::Watched, true, true},
        {"BubbleBox", true, Advert::ClosedEarly, false, false},
        {"FloatBox", true, Advert::Watched, true, true},
        {"FloatBox", true, Advert::FailedToLoad, false, false},
        {"PopupBox", true, Advert::Watched, true, true},
        {"OfflineBox", true, Advert::Watched, true, true},
        {"OfflineBox", true, Advert::ClosedEarly, false, false},
        {"Slot", false, Advert::None, true, true},
        {"ScratchCard", false, Advert::None, true, true},
        // The slot's counters move on its advert-free road only.
        {"Slot", true, Advert::Watched, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + (c.isShowAd ? " with advert" : " without advert"));
        BoxPagesWorld world;
        // A balance other than 0 shows that the payout is added to it, and that the dialog shows
        // the added part and not the total.
        JQCurrencyMallModel::SetGameCoin(10);
        JQRewardView::ShowView(c.placement, c.isShowAd, false);
        // Gives the advert time to start before its outcome is reported.
        world.game.Step(0.2f);
        if (c.advert == Advert::Watched) world.device->Watch();
        if (c.advert == Advert::ClosedEarly) world.device->CloseEarly();
        if (c.advert == Advert::FailedToLoad) world.device->FailToLoad();
        world.game.Step(0.2f);
        EXPECT_EQ(world.device->plays.size(), c.isShowAd ? 1u : 0u);
        // Subtracting in binary can leave a tiny remainder. For a balance of 11.14 the difference
        // is about 1.14, times 100 and rounded it is 114, and divided again it is the 1.14 that
        // the text is compared with.
        const double added = std::round((JQCurrencyMallModel::GameCoin() - 10) * 100) / 100;
        EXPECT_EQ(world.Shown(SceneCommonType::RewardView), c.paid);
        EXPECT_EQ(world.device->Count("reward_get"), c.paid ? 1 : 0);
        const Counters counters = CountersOf(c.placement);
        EXPECT_EQ(counters.level, c.counted ? 1 : 0);
        EXPECT_EQ(counters.shownNow, c.counted);
        // Without a payout there is no dialog, so the checks on its texts are skipped.
        if (!c.paid) {
            EXPECT_EQ(added, 0);
            continue;
        }
        // The draw lies between 1.00 and 1.50; half a cent on either side absorbs floating-point
        // error.
        EXPECT_GE(added, 0.995);
        EXPECT_LE(added, 1.505);
        EXPECT_EQ(world.device->Last("reward_get"), std::string(R"({"pageName":")") + c.placement + "\"}");
        EXPECT_EQ(Shown(world, "BalanceTxt"), DoubleExtensions::ToCurrencyString(added, true));
        EXPECT_EQ(Shown(world, "BonusTxt"), "(hidden)");
        EXPECT_EQ(Shown(world, "MoneyTxt"), "(hidden)");
    }
}

TEST(JQRewardView, TheDisplayRateScalesTheShownAmountNotTheBalance) {
    // Every amount the draw can give: 1.14 x 100 is 113.99999... in binary, and must read 114.
    for (int i = 0; i < 60; ++i) {
        BoxPagesWorld world;
        JQCurrencyMallModel::SetGameCoinShowRate(100);
        JQRewardView::ShowView("Slot", false, false);
        world.game.Frames(2);
        // Rounds the balance to whole cents, such as 1.14 to 114. At a rate of 100 this is also
        // the number the dialog must show, without decimals.
        const int cents = static_cast<int>(std::lround(JQCurrencyMallModel::GameCoin() * 100));
        SCOPED_TRACE(cents);
        ASSERT_GE(cents, 100);
        ASSERT_LE(cents, 150);
        EXPECT_EQ(world.game.FindText("BalanceTxt"), std::to_string(cents));
        // A failed EXPECT does not leave the test, so this ends the loop instead of repeating the
        // same failure for later draws.
        if (HasFailure()) break;
    }
}

TEST(JQRewardView, ADoubleAddsASecondAmountOnceAndLeavesOnlyTheClaimButton) {
    BoxPagesWorld world;
    JQRewardView::ShowView("BubbleBox", true, true);
    world.device->Watch();
    world.game.Step(0.3f);
    // The world starts with no coins, so the whole balance is the first amount.
    const double first = JQCurrencyMallModel::GameCoin();
    ASSERT_TRUE(world.game.ScreenPointOf("DoubleBtn"));
    // While the double is on offer the dialog shows the close button and not the claim button;
    // after the double the two change places.
    EXPECT_TRUE(world.game.ScreenPointOf("CloseBtn"));
    EXPECT_FALSE(world.game.ScreenPointOf("ClaimBtn"));
    // Copied now, because the model's time is renewed by the double: it must be later at the end
    // although the level stays at 1.
    const auto shownAt = BubbleModel::Instance()->lastShowTime;

    // An advert closed early changes nothing and the double stays on offer.
    ASSERT_TRUE(world.game.TapObject("DoubleBtn"));
    world.device->CloseEarly();
    world.game.Step(0.3f);
    EXPECT_EQ(JQCurrencyMallModel::GameCoin(), first);
    EXPECT_TRUE(world.game.ScreenPointOf("DoubleBtn"));

    world.game.Step(2);
    ASSERT_TRUE(world.game.TapObject("DoubleBtn"));
    // While the advert runs the dialog cannot be closed under it.
    ASSERT_TRUE(world.game.TapObject("CloseBtn"));
    EXPECT_TRUE(world.Shown(SceneCommonType::RewardView));
    world.device->Watch();
    world.game.Step(0.3f);
    // The second amount is a draw of its own within the same bounds, not the first one repeated.
    const double second = JQCurrencyMallModel::GameCoin() - first;
    EXPECT_GE(second, 0.995);
    EXPECT_LE(second, 1.505);
    // The text now shows both amounts together: draws of 1.20 and 1.30 would read as 2.50.
    EXPECT_EQ(world.game.FindText("BalanceTxt"), DoubleExtensions::ToCurrencyString(JQCurrencyMallModel::GameCoin(), true));
    EXPECT_FALSE(world.game.ScreenPointOf("DoubleBtn"));
    EXPECT_FALSE(world.game.ScreenPointOf("CloseBtn"));
    EXPECT_TRUE(world.game.ScreenPointOf("ClaimBtn"));
    EXPECT_EQ(world.device->Last("reward_double_get"), R"({"pageName":"BubbleBox"})");
    EXPECT_EQ(BubbleModel::Instance()->currentLevel(), 1) << "a double is not another show";
    EXPECT_GT(*BubbleModel::Instance()->lastShowTime, *shownAt);

    ASSERT_TRUE(world.game.TapObject("ClaimBtn"));
    world.game.Step(0.2f);
    EXPECT_FALSE(world.Shown(SceneCommonType::RewardView));
    // This static value outlives the dialog, so it has to be back at 0 or the next dialog would
    // start with old coins.
    EXPECT_EQ(JQRewardView::rewardCoins, 0);
}

TEST(JQRewardView, GivenAmountsAreShownAsTheServerGrantedThemAndADoubleAddsLocalCoins) {
    BoxPagesWorld world;
    // This overload takes the coins, the bonus, whether a double is offered, and the placement
    // that the double's advert and event will carry.
    JQRewardView::ShowView(250, 0.75, true, "NewLuckyWheel");
    world.game.Step(0.2f);
    EXPECT_EQ(JQCurrencyMallModel::GameCoin(), 0) << "the server paid these";
    EXPECT_EQ(world.game.FindText("BalanceTxt"), DoubleExtensions::ToCurrencyString(250, true));
    EXPECT_EQ(world.game.FindText("BonusTxt"), DoubleExtensions::ToCurrencyString(0.75, true));
    ASSERT_TRUE(world.game.TapObject("DoubleBtn"));
    ASSERT_EQ(world.device->plays.back().placement, "NewLuckyWheel");
    world.device->Watch();
    world.game.Step(0.2f);
    const double local = JQCurrencyMallModel::GameCoin();
    EXPECT_GE(local, 0.995);
    // The granted 250 and the local draw are added for display only: a draw of 1.20 shows 251.20
    // while the balance holds 1.20.
    EXPECT_EQ(world.game.FindText("BalanceTxt"), DoubleExtensions::ToCurrencyString(250 + local, true));
    EXPECT_EQ(world.device->Count("reward_get"), 0);
    EXPECT_EQ(world.device->Last("reward_double_get"), R"({"pageName":"NewLuckyWheel"})");
}

TEST(JQRewardView, CashIsHandedToTheWithdrawalEntryOnceByEitherButton) {
    for (const char* button : {"ClaimBtn", "CloseBtn"}) {
        SCOPED_TRACE(button);
        BoxPagesWorld world;
        FrameConst::loginInfo = std::make_shared<LoginInfo>();
        // The account's symbol is put before the amount; the queue test below leaves it unset and
        // expects the bare number.
        FrameConst::loginInfo->accountDto.symbol = "R$";
        JQWithdrawInfo cash;
        cash.amount = 2.5;
        cash.type = JQWithdrawType::new_lucky_wheel;
        // The close button belongs to a dialog that offers the double.
        JQRewardView::ShowView(cash, std::string(button) == "CloseBtn");
        world.game.Step(0.2f);
        EXPECT_EQ(world.game.FindText("MoneyTxt"), "R$" + DoubleExtensions::ToCurrencyString(2.5, true));
        EXPECT_FALSE(world.game.ScreenPointOf("BalanceContent"));
        ASSERT_TRUE(world.game.TapObject(button));
        world.game.Step(0.2f);
        EXPECT_FALSE(world.game.ScreenPointOf("MoneyTxt"));
        EXPECT_EQ(WithdrawalOpened(), 2.5);
        // The cash is cleared once it is handed over, so a later dialog cannot pass the same
        // amount on again.
        EXPECT_FALSE(JQRewardView::withdrawInfo);
    }
}

TEST(JQRewardView, AnOpenerWhileTheDialogIsShownWaitsForItAndLosesNothing) {
    BoxPagesWorld world;
    FrameConst::loginInfo = std::make_shared<LoginInfo>();
    // The amounts differ so that each withdrawal can be traced to its dialog: 1.25 comes first,
    // then the slot's coins, then 3.
    JQWithdrawInfo first, second;
    first.type = second.type = JQWithdrawType::new_lucky_wheel;
    first.amount = 1.25;
    second.amount = 3;
    JQRewardView::ShowView(first, false);
    world.game.Step(0.2f);
    // A box reward paid meanwhile, and a second cash prize.
    JQRewardView::ShowView("Slot", false, false);
    JQRewardView::ShowView(second, false);
    world.game.Step(0.2f);
    // The slot reward and the second prize are waiting. The dialog still shows 1.25, as neither
    // opener may overwrite it.
    EXPECT_EQ(JQRewardView::QueuedCount(), 2u);
    const double slotCoins = JQCurrencyMallModel::GameCoin();
    EXPECT_GE(slotCoins, 0.995) << "credited at once";
    EXPECT_EQ(world.game.FindText("MoneyTxt"), DoubleExtensions::ToCurrencyString(1.25, true));

    ASSERT_TRUE(world.game.TapObject("ClaimBtn"));
    world.game.Step(0.2f);
    EXPECT_EQ(WithdrawalOpened(), 1.25);
    SDKUIManager::Instance()->DestroyView(SceneCommonType::Withdraw);  // the player leaves it
    world.game.Frames(1);
    EXPECT_EQ(world.game.FindText("BalanceTxt"), DoubleExtensions::ToCurrencyString(slotCoins, true));
    // The same dialog now shows coins after cash, so the money part of the previous reward has to
    // be hidden.
    EXPECT_FALSE(world.game.ScreenPointOf("MoneyContent"));

    ASSERT_TRUE(world.game.TapObject("ClaimBtn"));
    world.game.Step(0.2f);
    EXPECT_EQ(world.game.FindText("MoneyTxt"), DoubleExtensions::ToCurrencyString(3, true));
    EXPECT_FALSE(world.game.ScreenPointOf("BalanceContent")) << "the cash dialog shows no coins";
    ASSERT_TRUE(world.game.TapObject("ClaimBtn"));
    world.game.Step(0.2f);
    EXPECT_EQ(WithdrawalOpened(), 3);
    EXPECT_FALSE(world.Shown(SceneCommonType::RewardView));
    EXPECT_EQ(JQRewardView::QueuedCount(), 0u);
}

TEST(JQRewardView, ADoubleWhoseDialogWentAwayPaysNothingAndCallsNothing) {
    BoxPagesWorld world;
    JQRewardView::ShowView(100, 0, true, "NewLuckyWheel");
    world.game.Step(0.2f);
    ASSERT_TRUE(world.game.TapObject("DoubleBtn"));
    // The advert is still running here, so its completion below arrives for a dialog that no
    // longer exists.
    SDKUIManager::Instance()->DestroyView(SceneCommonType::RewardView);  // a scene change
    world.game.Step(0.2f);
    world.device->Watch();
    world.game.Step(0.2f);
    EXPECT_EQ(JQCurrencyMallModel::GameCoin(), 0);
    EXPECT_EQ(world.device->Count("reward_double_get"), 0);
}

// Taps on the unmarked button with the given gaps (ms before each tap after the first).
TEST(JQRewardView, EightQuickTapsOnTheUnmarkedButtonOpenTheLogPageInADebugBuildOnly) {
    struct Case {
        const char* name;
        bool isDebug;
        // Seconds, as Step takes them, between a tap and the one before it. The first tap has no
        // gap, so seven gaps make eight taps.
        std::vector<float> gaps;
        bool opens;
    };
    const std::vector<float> quick(7, 0.1f);
    std::vector<float> broken = quick;
    broken[3] = 0.4f;  // the count starts again at 1 at the fifth tap
    std::vector<float> brokenThenEnough = broken;
    // After the pause the fifth tap counts as 1 and the eighth as 4; four more taps bring the
    // count to exactly 8.
    brokenThenEnough.insert(brokenThenEnough.end(), 4, 0.1f);
    const Case cases[] = {
        {"eight quick taps", true, quick, true},
        {"seven quick taps", true, std::vector<float>(6, 0.1f), false},
        {"a pause after the fourth", true, broken, false},
        {"eight quick taps after the pause", true, brokenThenEnough, true},
        {"a release build", false, quick, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoxPagesWorld world;
        SDKConfig::Instance()->loginConfig.isDebug = c.isDebug;
        JQRewardView::ShowView(5, 0, false, "");
        world.game.Step(0.5f);
        ASSERT_TRUE(world.game.TapObject("DebugBtn"));
        for (float gap : c.gaps) {
            // Quick gaps equal 0.1f and get no step of their own; only the 0.4 s pause is added to
            // the time between taps.
            if (gap > 0.1f) world.game.Step(gap);
            ASSERT_TRUE(world.game.TapObject("DebugBtn"));
        }
        world.game.Step(0.1f);
        EXPECT_EQ(world.Shown(SceneType::Log), c.opens);
        // The flag is stored together with opening the page. The release case expects 0 right
        // after a case that stored 1, so each new world must start without it.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("rz_log_open", 0), c.opens ? 1 : 0);
    }
}

} // namespace

namespace {

using namespace sdk;
using testsupport::BoxPagesWorld;

// Without a login the game service cannot be asked: the answer is the all-zero grant.
TEST(JQRewardView, TheChristmasRewardAsksTheServerOnlyAfterAWatchedAdvertAndShowsNoEmptyGrant) {
    struct Case { bool watched; int finished; };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.watched);
        BoxPagesWorld world;
        // Captured by reference in the callback, so it is declared inside the loop and starts at 0
        // for each case.
        int finished = 0;
        JQRewardView::ShowChristmasReward([&finished] { ++finished; });
        ASSERT_EQ(world.device->plays.back().placement, "tree_reward");
        if (c.watched) world.device->Watch();
        else world.device->CloseEarly();
        world.game.Step(0.5f);
        // An advert closed early does not run the callback at all, while a watched one runs it
        // once even though the grant is empty.
        EXPECT_EQ(finished, c.finished);
        // The logged complaint about the missing login is the trace of the request, so its absence
        // shows that no request was tried.
        EXPECT_EQ(world.log.Count("login info is null") > 0, c.watched) << "the request went out only after the reward";
        EXPECT_FALSE(world.Shown(SceneCommonType::RewardView));
        EXPECT_FALSE(world.Shown(SceneType::Loading));
        EXPECT_EQ(world.device->Count("reward_get"), 0);
        EXPECT_EQ(JQCurrencyMallModel::GameCoin(), 0);
    }
}

} // namespace
