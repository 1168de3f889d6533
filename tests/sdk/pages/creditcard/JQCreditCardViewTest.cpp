// The credit-card road of a US-dollar account, as a player takes it: the entrance, the gift page's
// e-mail, the mask's first payout, the card page with its payouts and claim guide, against the
// stand-in pay service.
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "sdk/core/JQScrollGridVertical.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/pages/withdraw/JQWithdrawCurrencyViews.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sdk/pages/creditcard/JQCreditCardEntrance.h"
#include "sdk/pages/creditcard/JQCreditCardGiftView.h"
#include "sdk/pages/creditcard/JQCreditCardMaskView.h"
#include "sdk/pages/creditcard/JQCreditCardView.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"
#include "sim/servers/PayRoutes.h"
#include "tests/support/sim/PayWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sdk::JQCreditCardView;
using sdk::SceneCommonType;
using sim::PayRoutes;
using testsupport::PayWorld;

// The card document that tests store under "credit_card". A test that leaves the key unset gets
// the page without a card.
const nlohmann::json card = {{"amount", "12.50"}, {"cardNumber", "4111222233334444"}, {"cvc", "987"},
                             {"expiry", "2025-07-31"}, {"ppCardId", "pp-1"}};

// Builds one payout record in the shape kept under "withdraw_records". Only the type and the
// status vary: the type decides whether the card page lists the record, the status which badge its
// cell gets. The amount is the same in each, so cells can't be told apart by it.
nlohmann::json Record(const char* type, int status) {
    return {{"amount", "1.00"}, {"ctime", "2026-01-01 12:00:00"}, {"transferStatus", status},
            {"withdrawType", type}, {"businessCode", "new_user_envelope"}};
}

// Looks the page up afresh at each call and gives null while its view doesn't exist. Polling
// lambdas must therefore test the pointer before they read a member. The result belongs to the
// view, so it must not be used after DestroyView.
template <class Page>
Page* PageOf(SceneCommonType type) {
    auto* object = sdk::SDKUIManager::Instance()->GetView(type);
    return object ? object->GetComponent<Page>() : nullptr;
}

// The card page opened and settled with its claim guide showing; null when the guide never came.
JQCreditCardView* OpenedWithGuide(PayWorld& world) {
    // ShowView only starts the opening; the page, its card and its payouts arrive over later
    // frames, which is why the wait follows.
    JQCreditCardView::ShowView();
    // The page is looked up inside the lambda because it may not exist in the first steps. A guide
    // that never shows makes the wait return false, and the caller gets null to assert on.
    const bool guided = world.StepUntil([] {
        auto* page = PageOf<JQCreditCardView>(SceneCommonType::CreditCard);
        return page && page->guideView.Get()->ActiveSelf();
    });
    world.session.game.Frames(2);
    return guided ? PageOf<JQCreditCardView>(SceneCommonType::CreditCard) : nullptr;
}

// ExpiryText is a static function of its text alone, so this test needs no world and no page.
TEST(CreditCardPage, ExpiriesReadInTheServersFormatAndNothingShowsForOtherTexts) {
    struct Case { const char* expiry; const char* shown; };
    // A date alone and a date with a time both give month and two-digit year: 2031-12-01 00:00:00
    // becomes 12/31. A day-first date, month 13, an empty text and a plain word give an empty
    // string rather than a partly read date.
    const Case cases[] = {{"2025-07-31", "07/25"}, {"2031-12-01 00:00:00", "12/31"}, {"31/07/2025", ""},
                          {"2025-13-01", ""}, {"", ""}, {"soon", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expiry);
        EXPECT_EQ(JQCreditCardView::ExpiryText(c.expiry), c.shown);
    }
}

// Follows the card page on its full path: a card on the account and three payout records, of which
// two are card payouts.
TEST(CreditCardPage, ShowsTheCardAndOnlyItsCardPayoutsAndCopiesTheNumberOnATap) {
    PayWorld world("USD");
    world.session.Set("credit_card", card);
    // The record of another type sits between the two card payouts, so both the filtering and the
    // kept order show in the result: statuses 5, 2, 4 go in and 5, 4 must come out.
    world.session.Set("withdraw_records", nlohmann::json::array({Record("CreditCard", 5), Record("PagBank", 2), Record("CreditCard", 4)}));
    JQCreditCardView::ShowView();
    // Waits for the filtered list itself. A list that also took the foreign record would hold
    // three entries, never exactly two, and the wait would fail.
    ASSERT_TRUE(world.StepUntil([] {
        auto* page = PageOf<JQCreditCardView>(SceneCommonType::CreditCard);
        return page && page->billList.size() == 2;
    }));
    // The list holds its data now; these frames pass before the texts and cells are read from the
    // screen.
    world.session.game.Frames(3);
    auto& game = world.session.game;
    EXPECT_EQ(game.FindText("labBalance"), "12.50");
    EXPECT_EQ(game.FindText("labDeadLine"), "DEADLINE: 07/25");
    EXPECT_EQ(game.FindText("labCVV"), "CVV2: 987");
    auto* page = PageOf<JQCreditCardView>(SceneCommonType::CreditCard);
    // The guide stays away because card payouts exist, and the mask because the account has a
    // card.
    EXPECT_FALSE(page->guideView.Get()->ActiveSelf());
    EXPECT_FALSE(page->mask.Get()->ActiveSelf());
    // The grid may hold more cells than there are payouts, hence at least two here; the loop below
    // skips empty and inactive ones.
    EXPECT_EQ(page->BillItemContent.Get()->cellList.size() >= 2, true);
    // transferStatus 5 reads as under review, 4 as failed.
    std::vector<const engine::Sprite*> badges;
    // Gathers the badge sprites of the visible cells in cell order. They are compared as pointers
    // with the page's own sprites, so a cell must use the very sprite the page holds for that
    // status.
    for (const auto& cell : page->BillItemContent.Get()->cellList)
        if (cell && cell->ActiveSelf())
            badges.push_back(cell->GetTransform()->Find("status")->GetGameObject()->GetComponent<engine::Image>()->GetSprite().get());
    EXPECT_EQ(badges, (std::vector<const engine::Sprite*>{page->underReview.get(), page->fail.get()}));

    ASSERT_TRUE(game.TapObject("btn_card_number"));
    // Comparing the whole clipboard history shows that one tap copies the number once.
    EXPECT_EQ(world.device->clipboard, std::vector<std::string>{"4111222233334444"});
    EXPECT_EQ(PayWorld::Toast(), "Copied");
}

// No card is stored here, but one card payout is. The payout keeps the claim guide out of the way,
// so the mask is what the page shows.
TEST(CreditCardPage, ARefusedCardWithPayoutsShowsTheMaskAndTheCopyDoesNothing) {
    PayWorld world("USD");
    world.session.Set("withdraw_records", nlohmann::json::array({Record("CreditCard", 0)}));
    JQCreditCardView::ShowView();
    ASSERT_TRUE(world.StepUntil([] {
        auto* page = PageOf<JQCreditCardView>(SceneCommonType::CreditCard);
        return page && page->mask.Get()->ActiveSelf();
    }));
    world.session.game.Frames(2);
    // The result of the tap is left unchecked, unlike in the other tests: whether or not the tap
    // lands on the button, the clipboard must stay empty.
    world.session.game.TapObject("btn_card_number");
    EXPECT_TRUE(world.device->clipboard.empty());
}

// With a card but no payouts the page opens its guide. Tapping the guide's card claims the
// new-user envelope, applies for its cash as a payout and lists that payout.
TEST(CreditCardPage, WithoutCardPayoutsTheGuidesCardClaimsTheEnvelopeOnceAndListsIt) {
    PayWorld world("USD");
    world.session.Set("credit_card", card);
    // Puts an envelope into the optional in the model, so that the last check can see the claim
    // empty it.
    sdk::JQPointsMallModel::Instance()->newUserAmount = sdk::JQNewUserAmount{};
    auto* page = OpenedWithGuide(world);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(world.session.game.TapObject("cardObj"));
    ASSERT_TRUE(world.session.game.TapObject("cardObj"));  // a second tap while the claim runs
    // The list starts empty, so one entry means that the payout was applied for and came back in
    // the page's list.
    ASSERT_TRUE(world.StepUntil([&] { return page->billList.size() == 1; }));
    // Lets the remaining requests end before the counts are read; a second claim still on its way
    // would otherwise be missed.
    world.Settle();
    EXPECT_FALSE(page->guideView.Get()->ActiveSelf());
    // Two taps, one claim and one payout request: the tap made during the running claim must send
    // nothing.
    EXPECT_EQ(world.Hits("POST", PayRoutes::NewUserEnvelopePath), 1);
    EXPECT_EQ(world.Hits("POST", PayRoutes::ApplyPath), 1);
    EXPECT_EQ(page->billList[0].amount, "1.00") << "the envelope's cash";
    EXPECT_FALSE(sdk::JQPointsMallModel::Instance()->newUserAmount.has_value());
}

// The counterpart of the cash claim: the guide goes away in the same manner, but no payout request
// may follow.
TEST(CreditCardPage, ANonCashEnvelopeOnlyHidesTheGuide) {
    PayWorld world("USD");
    auto envelope = PayRoutes::DefaultNewUserEnvelope();
    // Reward type 2 stands for an envelope that is not cash. The rest of the default envelope is
    // kept, so the type alone decides the outcome.
    envelope["rewardType"] = 2;
    world.session.Set("new_user_envelope", envelope);
    auto* page = OpenedWithGuide(world);
    ASSERT_NE(page, nullptr);
    // Calls the claim directly instead of tapping the card, then waits for the guide to hide,
    // which happens only after the claim has been handled.
    page->Claim();
    ASSERT_TRUE(world.StepUntil([&] { return !page->guideView.Get()->ActiveSelf(); }));
    EXPECT_EQ(world.Hits("POST", PayRoutes::ApplyPath), 0);
}

// Runs the same claim twice through the entrance. The server turns down the first payout and
// accepts the second, and the flag that ends the guide may change only with the second.
TEST(CreditCardMask, AGuideMaskPaysTheEnvelopesCashAndEndsTheGuideOnlyOnceThePayoutWentThrough) {
    PayWorld world("USD");
    world.session.Set("withdraw_apply_code", 104);
    sdk::JQCreditCardEntrance* entrance = engine::GameObject::Create("Entrance")->AddComponent<sdk::JQCreditCardEntrance>();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Erasing the key before the second round brings back the server's ordinary answer. The
        // session's Set could only replace the value, so the account data is edited directly.
        if (attempt == 1) sim::Servers::GetAccount().With([](sim::Account::Data& d) { d.values.erase("withdraw_apply_code"); });
        entrance->OpenCreditCardMask();
        ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::CreditCardMask); }));
        world.session.game.Frames(3);
        // The entrance must have opened the mask in guide mode; without it, closing would not pay
        // the envelope.
        EXPECT_TRUE(sdk::JQCreditCardMaskView::_isGuide);
        ASSERT_TRUE(world.session.game.TapObject("btn_close_mask"));
        world.session.game.Frames(2);
        // The mask goes within two frames of the tap and does not wait for the payout's answer.
        EXPECT_FALSE(PayWorld::Shows(SceneCommonType::CreditCardMask)) << "closed at once";
        // The apply answered before the next attempt changes what the server says.
        ASSERT_TRUE(world.StepUntil([&] {
            // The hit count runs on over both rounds, hence attempt + 1. A counted request may
            // still be unanswered, so the loading count must also be back at zero.
            return world.Hits("POST", PayRoutes::ApplyPath) == attempt + 1 && sdk::JQSDKCommon::LoadingCount() == 0;
        }));
        world.session.game.Frames(2);
        // The loop index doubles as the expected flag: 0 after the refused payout, 1 after the
        // accepted one.
        EXPECT_EQ(JQCreditCardView::CreditCardEntranceGuide(), attempt) << "the flag waits for an accepted payout";
    }
    const auto records = sim::Servers::GetAccount().With([](sim::Account::Data& d) { return d.values["withdraw_records"]; });
    // Two requests but one record: the refused payout left nothing behind.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["amount"], "1.00");
    EXPECT_EQ(records[0]["withdrawType"], "CreditCard");
}

// Opens the mask directly, in guide mode, with an envelope of the non-cash type.
TEST(CreditCardMask, AGuideClaimOfANonCashEnvelopePaysNothingAndKeepsTheGuide) {
    PayWorld world("USD");
    auto envelope = sdk::JQNewUserAmount{};
    // The cash amount is set on purpose, so that only the reward type can be what holds the payout
    // back.
    envelope.cash = 1;
    envelope.rewardType = 2;
    // Init hands the mode and the envelope over before the view is shown, because the mask has no
    // other source for them here.
    sdk::JQCreditCardMaskView::Init(true, envelope);
    sdk::SDKUIManager::Instance()->ShowView(SceneCommonType::CreditCardMask, nullptr);
    world.session.game.Frames(3);
    ASSERT_TRUE(world.session.game.TapObject("btn_close_mask"));
    // Gives a wrongly sent payout request time to reach the server before the count is read.
    world.session.game.Step(1.5f);
    EXPECT_FALSE(PayWorld::Shows(SceneCommonType::CreditCardMask));
    EXPECT_EQ(world.Hits("POST", PayRoutes::ApplyPath), 0);
    EXPECT_EQ(JQCreditCardView::CreditCardEntranceGuide(), 0);
}

// Checks the mask's timed reveal step by step, then that closing it outside the guide sets the
// flag without a payout.
TEST(CreditCardMask, OutsideTheGuideItRevealsALineASecondThenTheCloseButtonAndClosingEndsTheGuide) {
    PayWorld world("USD");
    sdk::JQCreditCardMaskView::Init(false, std::nullopt);
    sdk::SDKUIManager::Instance()->ShowView(SceneCommonType::CreditCardMask, nullptr);
    world.session.game.Frames(2);
    auto* mask = PageOf<sdk::JQCreditCardMaskView>(SceneCommonType::CreditCardMask);
    // Counts the active lines anew at each call, so the same helper serves after every time step.
    auto shown = [&] {
        int lines = 0;
        for (auto& line : mask->txts) lines += line.Get()->ActiveSelf() ? 1 : 0;
        return lines;
    };
    EXPECT_EQ(shown(), 1);
    EXPECT_FALSE(mask->btn_close.Get()->ActiveSelf());
    EXPECT_FALSE(mask->btn_close_mask.Get()->ActiveSelf());
    // The extra 0.05 carries past the first second, and the later steps keep that lead: two lines
    // at about 1.05 seconds, three at 2.05, the close button at 3.05.
    world.session.game.Step(1.05f);
    EXPECT_EQ(shown(), 2);
    world.session.game.Step(1.0f);
    EXPECT_EQ(shown(), 3);
    // The third line and the close button must not come together; the button takes one more
    // second.
    EXPECT_FALSE(mask->btn_close.Get()->ActiveSelf());
    world.session.game.Step(1.0f);
    ASSERT_TRUE(world.session.game.TapObject("btn_close"));
    world.session.game.Frames(2);
    EXPECT_FALSE(PayWorld::Shows(SceneCommonType::CreditCardMask));
    EXPECT_EQ(JQCreditCardView::CreditCardEntranceGuide(), 1);
}

// Covers the entrance's visibility rule first, then its two ways onward: the gift page while the
// account has no e-mail, the card page once it has one.
TEST(CreditCardEntrance, ShowsOnlyForUsDollarsWithTheBalanceSwitchAndLeadsToTheGiftOrTheCard) {
    PayWorld world("EUR");
    auto* object = engine::GameObject::Create("Entrance");
    auto* entrance = object->AddComponent<sdk::JQCreditCardEntrance>();
    struct Case { const char* currency; int balance; bool shown; };
    // Each of the first two cases fails one condition only. The third meets both and writes the
    // currency in small letters, so the comparison must ignore case.
    for (const Case c : {Case{"EUR", 1, false}, Case{"USD", 0, false}, Case{"usd", 1, true}}) {
        world.SetCurrency(c.currency, "");
        sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = c.balance;
        // Each case starts from a visible object, so the result is what FlushUI decided and not
        // what an earlier case left.
        object->SetActive(true);
        entrance->FlushUI();
        EXPECT_EQ(object->ActiveSelf(), c.shown) << c.currency << " " << c.balance;
    }
    world.SetCurrency("EUR", "");
    entrance->OpenCreditCardMask();
    // Half a second in which a card request would show up; none may be sent for euros.
    world.session.game.Step(0.5f);
    EXPECT_EQ(world.Hits("POST", PayRoutes::CreditCardPath), 0) << "euros have no card";

    world.SetCurrency("USD", "$");
    entrance->OpenCreditCardGift();
    world.session.game.Frames(3);
    ASSERT_TRUE(PayWorld::Shows(SceneCommonType::CreditCardGiftView));
    auto* gift = PageOf<sdk::JQCreditCardGiftView>(SceneCommonType::CreditCardGiftView);
    ASSERT_TRUE(world.session.game.TapObject("btnClaim"));
    gift->emailInput.Get()->SetText("player@localhost");
    ASSERT_TRUE(world.session.game.TapObject("btnBind"));
    EXPECT_EQ(PayWorld::Toast(), PayWorld::Key("EmailFail"));
    // A refused address keeps the input open, so the player can correct it and tap again.
    EXPECT_TRUE(gift->EmailInputView.Get()->ActiveSelf());
    gift->emailInput.Get()->SetText("player@mail.example.com");
    // The delay keeps the first request running while the second tap comes. It applies to a single
    // request.
    sim::Servers::SetFault("POST", PayRoutes::BindEmailPath, sim::Fault::Delay(200).Times(1));
    ASSERT_TRUE(world.session.game.TapObject("btnBind"));
    ASSERT_TRUE(world.session.game.TapObject("btnBind"));  // locked while the first runs
    ASSERT_TRUE(world.StepUntil([] { return !PayWorld::Shows(SceneCommonType::CreditCardGiftView); }));
    // The new address must also be in the local login data, because the entrance decides by it
    // which page to open next.
    EXPECT_EQ(sdk::FrameConst::loginInfo->accountDto.email, "player@mail.example.com");
    EXPECT_EQ(PayWorld::Toast(), "Info submitted successfully.\nPlay and watch ads for more cash.");
    EXPECT_EQ(world.Hits("POST", PayRoutes::BindEmailPath), 1);

    entrance->OpenCreditCardGift();  // with an e-mail now: the card page
    ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::CreditCard); }));
}

TEST(PayRedaction, NoAccountNumberEmailCardNumberOrCvcReachesTheLogTheLogPageOrTheCopiedLog) {
    // Declared before the world, so it already captures while the world starts and still does
    // while it is torn down.
    testsupport::LogCapture capture;
    PayWorld world("PHP", "₱");
    // Opened at the start, because its copy button is tapped at the end to get the copied log.
    sdk::SDKGaming::instance.Get()->ShowLogView();
    // A wallet bound and paid on the Philippine page.
    sdk::JQWithdrawAccountView::OpenWithAccounts<sdk::JQWithdrawView_PHP>(
        SceneCommonType::Withdraw_PHP, std::make_shared<sdk::JQWithdrawInfo>(sdk::JQWithdrawInfo{2, sdk::JQWithdrawType::daily_task, 1, "", ""}), nullptr);
    ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::Withdraw_PHP); }));
    auto* page = PageOf<sdk::JQWithdrawView_PHP>(SceneCommonType::Withdraw_PHP);
    // Enters the wallet number, confirms it and then sends, in the order the page needs. This puts
    // the number through the binding request and the payout.
    page->emailInput.Get()->SetText("09187654321");
    page->OnOk();
    page->OnSend();
    world.Settle();
    // An e-mail bound on the e-mail page, then a card visit with a failing and a working card request.
    world.SetCurrency("EUR", "€");
    sdk::JQWithdrawView::ShowView(std::make_shared<sdk::JQWithdrawInfo>(sdk::JQWithdrawInfo{1, sdk::JQWithdrawType::daily_bonus, 1, "", ""}), nullptr);
    world.session.game.Frames(2);
    auto* email = PageOf<sdk::JQWithdrawView>(SceneCommonType::Withdraw);
    email->emailInput.Get()->SetText("secret.player@mail.example.com");
    email->OnOk();
    email->OnSend();
    world.Settle();
    world.SetCurrency("USD", "$");
    // The failing answer carries the whole card document as its body, so logging a failed response
    // word for word would reveal the card. Only the first request fails.
    sim::Servers::SetFault("POST", PayRoutes::CreditCardPath, sim::Fault::Status(500, card.dump()).Times(1));
    JQCreditCardView::ShowView();
    world.Settle();
    // Removes the page left by the failed visit, so the next ShowView builds a new one and asks
    // for the card again.
    sdk::SDKUIManager::Instance()->DestroyView(SceneCommonType::CreditCard);
    world.session.Set("credit_card", card);
    JQCreditCardView::ShowView();
    world.Settle();
    ASSERT_TRUE(PayWorld::Shows(SceneCommonType::CreditCard));
    // Proves that the bindings really were sent. Without them no private value would have passed
    // through, and its absence from the log would show nothing.
    ASSERT_GT(world.Hits("POST", PayRoutes::BindPath), 0);
    ASSERT_GT(world.Hits("POST", PayRoutes::BindEmailPath), 0);

    // Earlier copies are dropped so that entry 0 is surely the copied log.
    world.device->clipboard.clear();
    ASSERT_TRUE(world.session.game.TapObject("CopyBtn"));
    ASSERT_EQ(world.device->clipboard.size(), 1u);
    // Joins the three outlets into one text: the copied log, the captured lines and the messages
    // behind the log page.
    std::string everything = world.device->clipboard[0];
    for (const auto& line : capture.Lines()) everything += line + "\n";
    for (const auto& log : sdk::FrameConst::logList) everything += log.message + "\n";
    // Guards against an empty or cut-off log, in which the searches below would succeed for the
    // wrong reason.
    ASSERT_NE(everything.find("withdraw_account/bind"), std::string::npos) << "the requests were logged";
    // Searches for bare substrings, so a value buried in a longer line or a request body counts as
    // found too.
    for (const char* secret : {"09187654321", "secret.player@mail.example.com", "4111222233334444", "987", "2025-07-31"})
        EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
}

} // namespace
