// The withdrawal road as a player takes it: a payout handed to the entry, routed by the account's
// currency, a payout account bound on its page by taps, the apply and its answer, against the
// stand-in pay service, which alone decides what is paid.
#include "engine/ui/InputField.h"
#include "sdk/core/JQToastView.h"
#include "sdk/pages/withdraw/JQWithdrawCurrencyViews.h"
#include "sdk/pages/withdraw/JQWithdrawUtils.h"
#include "sdk/pages/withdraw/JQWithdrawView.h"
#include "sdk/pages/withdraw/JQWithdrawView_IDR.h"
#include "sim/servers/PayRoutes.h"
#include "tests/support/sim/PayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

using sdk::JQWithdrawInfo;
using sdk::JQWithdrawType;
using sdk::SceneCommonType;
using sim::PayRoutes;
using testsupport::PayWorld;

// Tests keep the shared pointer to read back what the routing writes into the payout: its amount,
// id and withdrawType. The withdrawType is not set here, so a test that calls Withdraw without a
// page sets it itself when it matters.
std::shared_ptr<JQWithdrawInfo> Payout(JQWithdrawType type, double amount, int id = 1) {
    auto info = std::make_shared<JQWithdrawInfo>();
    info->type = type;
    info->amount = amount;
    info->id = id;
    return info;
}

// Gives null when no view of that type exists as well as when the view lacks the component. Most
// tests use the result unchecked, so they first wait until the page shows. Page may be a base
// class, as with JQWithdrawAccountView for the Russian and the Thai page.
template <class Page>
Page* PageOf(SceneCommonType type) {
    auto* object = sdk::SDKUIManager::Instance()->GetView(type);
    return object ? object->GetComponent<Page>() : nullptr;
}

// The bound-account list of the pay service holding one account.
nlohmann::json Accounts(const std::string& type, const std::string& payee) {
    // The payee name is present but empty. The Philippine test compares the whole stored list with
    // this one, so an extra or a missing key would fail it there.
    nlohmann::json account;
    account["withdrawType"] = type;
    account["exts"]["payeeAccount"] = payee;
    account["exts"]["payeeName"] = "";
    return nlohmann::json::array({account});
}

// Reads the payouts the server has booked, not what the client believes. A missing key counts as
// an empty array, so a test can ask for the size before anything was paid.
nlohmann::json Records() {
    return sim::Servers::GetAccount().With([](sim::Account::Data& d) { return d.values.value("withdraw_records", nlohmann::json::array()); });
}

// Walks the routing through seven currencies with a page, then through the one without. The same
// world serves all of them, so the request count and the records at the end cover every opening.
TEST(WithdrawRouting, EachCurrencyOpensItsPageUsDollarsPayTheCardAtOnceAndTheRestTheEmailPage) {
    struct Case { const char* currency; SceneCommonType page; };
    // "brl" is in lower case on purpose of the check: routing must not depend on the case of the
    // code. EUR stands for a currency without a country page of its own.
    const Case cases[] = {{"IDR", SceneCommonType::Withdraw_IDR}, {"brl", SceneCommonType::Withdraw_BRL},
                          {"THB", SceneCommonType::Withdraw_THB}, {"RUB", SceneCommonType::Withdraw_RUB},
                          {"NGN", SceneCommonType::Withdraw_NGN}, {"PHP", SceneCommonType::Withdraw_PHP},
                          {"EUR", SceneCommonType::Withdraw}};
    PayWorld world("IDR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        world.SetCurrency(c.currency, "");
        sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::daily_bonus, 2), nullptr);
        // A missing page is noted without ending the test, so the remaining currencies still run;
        // the trace names the one that failed.
        EXPECT_TRUE(world.StepUntil([&] { return PayWorld::Shows(c.page); }));
        sdk::SDKUIManager::Instance()->DestroyView(c.page);
        world.session.game.Frames(1);
    }
    // Seven pages were opened, and the six country pages each asked for the account list once. EUR
    // is the seventh and adds nothing.
    EXPECT_EQ(world.Hits("POST", PayRoutes::AccountsPath), 6) << "the e-mail page needs no account list";

    // Lower-case usd: no page, an apply to the card.
    world.SetCurrency("usd", "$");
    // This payout arrives without a withdrawType. The routing has to fill in "CreditCard" itself,
    // which is read back from the same object after the success action has run.
    bool paid = false;
    auto info = Payout(JQWithdrawType::new_lucky_wheel, 3);
    sdk::JQWithdrawView::ShowView(info, [&] { paid = true; });
    ASSERT_TRUE(world.StepUntil([&] { return paid; }));
    EXPECT_EQ(info->withdrawType, "CreditCard");
    EXPECT_EQ(PayWorld::Toast(), PayWorld::Key("WithdrawSuccessTips"));
    // Exactly one record also shows that opening the seven pages above paid nothing. The size is
    // asserted first because the next line reads element 0.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]["withdrawType"], "CreditCard");
}

// The payout is handed over with amount 0 and id 0, and the entry fills both from the
// withdraw_list that the server gives the account.
TEST(WithdrawRouting, AnInvitationPayoutTakesTheFirstOpenAmountOfTheFirstInvitationEntryOnly) {
    PayWorld world("EUR");
    // The daily_task entry comes first and has an open amount of 9, which must be passed over for
    // its business code. Within the invitation entry, amount 1 has status 2 and is skipped, amount
    // 5 with status 1 is taken, and amount 10 is open too but comes later.
    world.session.Set("withdraw_list", nlohmann::json::array(
        {{{"businessCode", "daily_task"}, {"amounts", {{{"amount", 9}, {"id", 9}, {"status", 1}}}}},
         {{"businessCode", "invitation"}, {"amounts", {{{"amount", 1}, {"id", 1}, {"status", 2}},
                                                       {{"amount", 5}, {"id", 2}, {"status", 1}},
                                                       {{"amount", 10}, {"id", 3}, {"status", 1}}}}}}));
    auto info = Payout(JQWithdrawType::invitation, 0, 0);
    sdk::JQWithdrawView::ShowView(info, nullptr);
    ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::Withdraw); }));
    // Amount and id must come from the same list element: 5 goes with id 2. Taking the first
    // element would give 1 and 1, the daily_task entry 9 and 9.
    EXPECT_EQ(info->amount, 5);
    EXPECT_EQ(info->id, 2);
    sdk::SDKUIManager::Instance()->DestroyView(SceneCommonType::Withdraw);

    // The second invitation entry is never looked at, even with an open amount.
    world.session.Set("withdraw_list", nlohmann::json::array(
        {{{"businessCode", "invitation"}, {"amounts", {{{"amount", 1}, {"id", 1}, {"status", 0}}}}},
         {{"businessCode", "invitation"}, {"amounts", {{{"amount", 5}, {"id", 2}, {"status", 1}}}}}}));
    // Status 0 is not open either, so the first invitation entry offers nothing. The open 5 in the
    // second one must not rescue the payout: the player gets the limit toast and no page.
    sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::invitation, 0, 0), nullptr);
    ASSERT_TRUE(world.StepUntil([] { return !PayWorld::Toast().empty(); }));
    EXPECT_EQ(PayWorld::Toast(), PayWorld::Key("WithdrawLimitTips"));
    EXPECT_FALSE(PayWorld::Shows(SceneCommonType::Withdraw));
}

// Calls Withdraw directly, without a page, so the toast, the callback value and the release of the
// loading page are all the work of that one method.
TEST(WithdrawApply, EachAnswerCodeShowsItsToastAndOnlyZeroRunsTheSuccessAction) {
    struct Case { int code; const char* toast; bool accepted; };
    // Codes 103, 105 and 106 share one toast and 104 has its own. Code 1 stands for a code with no
    // toast of its own, which falls to the general failure text.
    const Case cases[] = {{0, "WithdrawSuccessTips", true},      {103, "WithdrawLimitTips", false},
                          {105, "WithdrawLimitTips", false},     {106, "WithdrawLimitTips", false},
                          {104, "WithdrawTotalLimitTips", false}, {1, "WithdrawFailedTips", false}};
    PayWorld world("USD");
    // Counts from 0 to 5 over the six cases and is cast to the payout kind, so no two passes ask
    // for the same one.
    int type = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The zero case runs first, while no answer code has been set, so the server reaches
        // success by its own rules. The test never clears a code, so keep that case in front.
        if (c.code != 0) world.session.Set("withdraw_apply_code", c.code);
        // Empty means no answer yet, false means refused. A plain bool could not tell the two
        // apart, and the wait below would not end on a refusal.
        std::optional<bool> result;
        // Takes the place of the caller, who shows the loading page before applying. Withdraw must
        // hide it again on success and on refusal alike, which is checked below.
        sdk::JQSDKCommon::ShowLoading();
        // A payout of its own each time: the server takes a paid one.
        auto info = Payout(static_cast<JQWithdrawType>(type++), 0.5);
        info->withdrawType = "CreditCard";
        sdk::JQWithdrawUtils::Withdraw(info, [&](bool accepted) { result = accepted; });
        ASSERT_TRUE(world.StepUntil([&] { return result.has_value(); }));
        EXPECT_EQ(*result, c.accepted);
        EXPECT_EQ(PayWorld::Toast(), PayWorld::Key(c.toast));
        EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
        world.session.game.Step(6);  // the toast leaves
    }
    EXPECT_EQ(Records().size(), 1u) << "a refused apply pays nothing";
}

// Both cases answer with HTTP status 500, so no answer code reaches the client. The callback must
// still run, with false, or the caller would wait forever.
TEST(WithdrawApply, ATransportFailureIsARefusalAlsoWhenTheServerSaysTheDeductionFailed) {
    PayWorld world("USD");
    struct Case { const char* body; const char* toast; };
    // The first body is JSON whose message says that deducting the points failed, and it gets the
    // withdrawal toast. The second is not JSON and is reported as a network error.
    const Case cases[] = {{"{\"msg\":\"扣减积分失败\"}", "WithdrawFailedTips"}, {"gateway down", "NetworkError"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The fault is set again in each pass, right before the apply it is meant for.
        sim::Servers::SetFault("POST", PayRoutes::ApplyPath, sim::Fault::Status(500, std::string(c.body)));
        std::optional<bool> result;
        sdk::JQSDKCommon::ShowLoading();
        sdk::JQWithdrawUtils::Withdraw(Payout(JQWithdrawType::new_user_envelope, 1), [&](bool ok) { result = ok; });
        ASSERT_TRUE(world.StepUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(*result);
        EXPECT_EQ(PayWorld::Toast(), PayWorld::Key(c.toast));
        world.session.game.Step(6);
    }
}

// The first half is about the client, which lets one apply run at a time. The second half sends
// payouts one after another, so the client lets them through and the server has to refuse them.
TEST(WithdrawApply, ASecondApplyWhileOneRunsIsIgnoredAndTheServerRefusesForgedOnes) {
    PayWorld world("USD");
    int finished = 0;
    auto info = Payout(JQWithdrawType::daily_bonus, 2);
    info->withdrawType = "CreditCard";
    sdk::JQSDKCommon::ShowLoading();
    sdk::JQWithdrawUtils::Withdraw(info, [&](bool) { ++finished; });
    // The loading page is counted. Two calls make 2, and the ignored apply must take its own share
    // back at once: the count is checked before any frame has run. Without that the page would
    // stay up after the first apply ended.
    sdk::JQSDKCommon::ShowLoading();
    sdk::JQWithdrawUtils::Withdraw(info, [&](bool) { ++finished; });
    EXPECT_EQ(sdk::JQSDKCommon::LoadingCount(), 1) << "the ignored one gives its loading page back";
    ASSERT_TRUE(world.StepUntil([&] { return finished == 1; }));
    // Time for a late second answer to arrive. Checked at once, a second request still under way
    // would go unnoticed.
    world.session.game.Step(1.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(world.Hits("POST", PayRoutes::ApplyPath), 1);

    // Forged: the same payout again, then more than a payout allows.
    struct Case { JQWithdrawType type; double amount; const char* toast; };
    // No answer code is set here, so the refusals come from the server's own bookkeeping. The
    // first repeats the daily_bonus payout of 2 with the same id, the second asks 5000 for a kind
    // not yet paid.
    const Case forged[] = {{JQWithdrawType::daily_bonus, 2, "WithdrawLimitTips"},      // taken (105)
                           {JQWithdrawType::bonus_pool, 5000, "WithdrawLimitTips"}};  // above it (103)
    for (const auto& c : forged) {
        std::optional<bool> result;
        auto again = Payout(c.type, c.amount);
        again->withdrawType = "CreditCard";
        sdk::JQWithdrawUtils::Withdraw(again, [&](bool ok) { result = ok; });
        ASSERT_TRUE(world.StepUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(*result);
        EXPECT_EQ(PayWorld::Toast(), PayWorld::Key(c.toast));
    }
    // The one record is that of the very first apply; neither the ignored one nor the two forged
    // ones left any.
    EXPECT_EQ(Records().size(), 1u);
}

// Only the limit answer runs the second callback. After another refusal neither callback runs, so
// the caller stays where it is.
TEST(WithdrawBind, ALimitAnswerShowsItsToastAndGoesBackOtherRefusalsOnlyHideTheLoadingPage) {
    PayWorld world("THB");
    struct Case { int code; bool limit; };
    // Code 102 goes first because it expects an empty toast, and at that point none has been shown
    // yet in this world.
    for (const Case c : {Case{102, false}, Case{101, true}}) {
        SCOPED_TRACE(c.code);
        world.session.Set("withdraw_bind_code", c.code);
        bool finished = false, limited = false;
        sdk::JQSDKCommon::ShowLoading();
        sdk::JQAccountInfo account{"TrueMoney", {"", "0812345678"}};
        sdk::JQWithdrawUtils::BindAccount(account, [&](const std::string&) { finished = true; }, [&] { limited = true; });
        // For code 102 neither callback runs, so the loading count falling to 0 is the one sign of
        // an answer that both cases share. The two frames after it give a wrong callback or toast
        // the chance to appear before the checks.
        ASSERT_TRUE(world.StepUntil([] { return sdk::JQSDKCommon::LoadingCount() == 0; }));
        world.session.game.Frames(2);
        EXPECT_FALSE(finished);
        EXPECT_EQ(limited, c.limit);
        EXPECT_EQ(PayWorld::Toast(), c.limit ? PayWorld::Key("BindLimitTips") : "");
        world.session.game.Step(6);
    }
}

// Here the limit is enforced by the server's own count of accounts, not by a set answer code: with
// a limit of 1, the first number is bound and the second refused.
TEST(WithdrawBind, TheServerRefusesABindBeyondTheAccountsLimit) {
    PayWorld world("RUB");
    world.session.Set("withdraw_bind_limit", 1);
    std::vector<std::string> bound;
    int limited = 0;
    for (const char* number : {"12345678901", "12345678902"}) {
        sdk::JQSDKCommon::ShowLoading();
        sdk::JQWithdrawUtils::BindAccount({"YooMoney", {"", number}}, [&](const std::string& t) { bound.push_back(t); },
                                          [&] { ++limited; });
        // Waits until one more answer of either kind is in. The eleventh character tells the
        // passes apart: "12345678901" ends in 1 and waits for a total of 1, "12345678902" waits
        // for 2. A timeout is not asserted here but shows in the checks below.
        world.StepUntil([&] { return bound.size() + static_cast<std::size_t>(limited) == (number[10] == '1' ? 1u : 2u); });
    }
    EXPECT_EQ(bound, std::vector<std::string>{"YooMoney"});
    EXPECT_EQ(limited, 1);
}

// The Nigerian page opens only after the account list has come back. When the list is refused, the
// page must not open, and the loading page must go as well.
TEST(WithdrawAccountRequest, AFailedAccountListShowsItsToastInsteadOfLeavingThePlayerWithNothing) {
    PayWorld world("NGN");
    world.session.Set("withdraw_accounts_code", 500);
    sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::daily_bonus, 1), nullptr);
    ASSERT_TRUE(world.StepUntil([] { return !PayWorld::Toast().empty(); }));
    EXPECT_EQ(PayWorld::Toast(), PayWorld::Key("WithdrawFailedTips"));
    EXPECT_FALSE(PayWorld::Shows(SceneCommonType::Withdraw_NGN));
    EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
}

TEST(WithdrawLoading, AQuietRecordsRequestNeverUncoversARunningWithdrawal) {
    PayWorld world("USD");
    // Holds the apply back so that the records answer comes in first. Without the delay the order
    // would be left to chance and the check between the two answers would prove little.
    sim::Servers::SetFault("POST", PayRoutes::ApplyPath, sim::Fault::Delay(300));
    bool done = false, records = false;
    auto info = Payout(JQWithdrawType::daily_bonus, 1);
    info->withdrawType = "CreditCard";
    sdk::JQSDKCommon::ShowLoading();
    sdk::JQWithdrawUtils::Withdraw(info, [&](bool) { done = true; });
    // The last argument makes the request quiet: it neither shows nor hides the loading page. If
    // it hid the page on finishing, the apply still running would lose its cover, as the check
    // after the wait would show.
    sdk::JQWithdrawUtils::GetWithdrawRecords({JQWithdrawType::daily_bonus}, [&](const auto&) { records = true; }, nullptr, false);
    ASSERT_TRUE(world.StepUntil([&] { return records; }));
    EXPECT_TRUE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
    ASSERT_TRUE(world.StepUntil([&] { return done; }));
    EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
}

TEST(WithdrawRecords, SeveralKindsTravelAsOneCommaListAndAnEmptyListReachesFinish) {
    PayWorld world("USD");
    std::optional<sdk::JQInvitationAdWithdrawRecord> answer;
    sdk::JQWithdrawUtils::GetWithdrawRecords({JQWithdrawType::new_user_envelope, JQWithdrawType::daily_bonus},
                                             [&](const auto& r) { answer = r; }, nullptr, true);
    ASSERT_TRUE(world.StepUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->beanList.empty());
    // The records request has to be the last one sent, since the body is taken from the end of the
    // log. Any request placed between the call and this line would break the check.
    const auto requests = sim::Servers::Requests();
    ASSERT_FALSE(requests.empty());
    // The kinds are joined in the order given, with a comma and no space.
    EXPECT_EQ(nlohmann::json::parse(requests.back().body)["data"]["sysCode"], "new_user_envelope,daily_bonus");

    // An empty list is a success and reaches finish, as above, but a nonzero answer code runs the
    // failure action alone.
    world.session.Set("withdraw_records_code", 5);
    bool failed = false, finished = false;
    sdk::JQWithdrawUtils::GetWithdrawRecord(JQWithdrawType::bonus_pool, [&](const auto&) { finished = true; }, [&] { failed = true; });
    ASSERT_TRUE(world.StepUntil([&] { return failed; }));
    EXPECT_FALSE(finished);
}

// One walk through the whole road by taps: guide, input, send, bind, apply. The results are then
// read twice, from the server's own store and through the records request.
TEST(WithdrawPages, APhilippinePlayerBindsAWalletByTapsAndTheRecordShowsTheApplyUnderReview) {
    PayWorld world("PHP", "₱");
    bool paid = false;
    sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::new_lucky_wheel, 2.5), [&] { paid = true; });
    ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::Withdraw_PHP); }));
    auto& game = world.session.game;
    auto* page = PageOf<sdk::JQWithdrawView_PHP>(SceneCommonType::Withdraw_PHP);
    ASSERT_NE(page, nullptr);
    // The page writes the symbol and the amount without trailing zeros, "₱2.5", while the record
    // further down carries the same amount with two decimals, "2.50".
    EXPECT_EQ(page->labAmount.Get()->GetText(), "₱2.5");
    // No marketplace app: the guide first; "later", then "enter account".
    ASSERT_TRUE(game.TapObject("btn_enter_cancle"));
    ASSERT_TRUE(game.TapObject("btn_email_ok"));
    ASSERT_TRUE(page->inputBg.Get()->ActiveSelf());

    page->emailInput.Get()->SetText("0912345");  // too short
    ASSERT_TRUE(game.TapObject("btn_ok"));
    EXPECT_EQ(PayWorld::Toast(), "Invalid Account format");
    EXPECT_TRUE(page->inputBg.Get()->ActiveSelf());
    // The spaces must be trimmed before the number is checked and kept: the send panel shows the
    // bare eleven digits, and the same string is bound.
    page->emailInput.Get()->SetText(" 09123456789 ");
    ASSERT_TRUE(game.TapObject("btn_ok"));
    EXPECT_EQ(page->emailText.Get()->GetText(), "09123456789");
    ASSERT_TRUE(game.TapObject("btn_send"));
    ASSERT_TRUE(world.StepUntil([&] { return paid; }));
    // The success action may run before the page is gone, so the closing gets its time before it
    // is checked.
    world.Settle();
    EXPECT_FALSE(PayWorld::Shows(SceneCommonType::Withdraw_PHP)) << "the page closes after the apply";

    const auto accounts = sim::Servers::GetAccount().With([](sim::Account::Data& d) { return d.values["withdraw_accounts"]; });
    EXPECT_EQ(accounts, Accounts("LAZADA", "09123456789"));
    std::optional<sdk::JQInvitationAdWithdrawRecord> records;
    sdk::JQWithdrawUtils::GetWithdrawRecord(JQWithdrawType::new_lucky_wheel, [&](const auto& r) { records = r; }, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return records.has_value(); }));
    ASSERT_EQ(records->beanList.size(), 1u);
    EXPECT_EQ(records->beanList[0].withdrawType, "LAZADA");
    EXPECT_EQ(records->beanList[0].transferStatus, 0) << "under review";
    EXPECT_EQ(records->beanList[0].amount, "2.50");
}

// The same daily_task payout serves every pass. That works only because a refusal books nothing; a
// single paid one would count as taken in the next pass.
TEST(WithdrawPages, TheServerRefusingEachCodeShowsItsToastClosesThePageAndPaysNothing) {
    PayWorld world("RUB", "₽");
    world.session.Set("withdraw_accounts", Accounts("YooMoney", "12345678901"));
    for (int code : {103, 104, 105, 106, 1}) {
        SCOPED_TRACE(code);
        world.session.Set("withdraw_apply_code", code);
        bool paid = false;
        sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::daily_task, 1), [&] { paid = true; });
        ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::Withdraw_RUB); }));
        // The saved account: straight to the send panel.
        EXPECT_EQ(PageOf<sdk::JQWithdrawView_RUB>(SceneCommonType::Withdraw_RUB)->emailText.Get()->GetText(), "12345678901");
        ASSERT_TRUE(world.session.game.TapObject("btn_send"));
        // A refusal never runs the success action, so the page closing is the sign that the answer
        // has arrived.
        ASSERT_TRUE(world.StepUntil([] { return !PayWorld::Shows(SceneCommonType::Withdraw_RUB); }));
        EXPECT_FALSE(paid);
        // 104 gives the total limit toast, 1 the general failure, and 103, 105 and 106 the limit
        // toast.
        EXPECT_EQ(PayWorld::Toast(), PayWorld::Key(code == 104 ? "WithdrawTotalLimitTips" : code == 1 ? "WithdrawFailedTips" : "WithdrawLimitTips"));
        world.session.game.Step(6);
    }
    EXPECT_EQ(world.Hits("POST", PayRoutes::BindPath), 0) << "a saved account is not bound again";
    EXPECT_TRUE(Records().empty());
}

// Reset must open the input with the saved number filled in, and a changed number must be bound
// before the apply. An untouched saved account skips the bind.
TEST(WithdrawPages, TheRussianResetBindsANewNumberAndTheThaiPageHasTheButtonToo) {
    for (auto [currency, type, scene] : {std::tuple{"RUB", "YooMoney", SceneCommonType::Withdraw_RUB},
                                         std::tuple{"THB", "TrueMoney", SceneCommonType::Withdraw_THB}}) {
        SCOPED_TRACE(currency);
        // A new world for each currency, so the bind count and the stored accounts start afresh
        // and exactly one bind can be expected in both passes.
        PayWorld world(currency);
        const bool thai = std::string(currency) == "THB";
        const std::string saved = thai ? "0812345678" : "12345678901", changed = thai ? "0899999999" : "98765432101";
        world.session.Set("withdraw_accounts", Accounts(type, saved));
        bool paid = false;
        sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::daily_task, 1), [&] { paid = true; });
        ASSERT_TRUE(world.StepUntil([&] { return PayWorld::Shows(scene); }));
        auto* page = PageOf<sdk::JQWithdrawAccountView>(scene);
        ASSERT_TRUE(world.session.game.TapObject("btn_reset"));
        EXPECT_EQ(page->emailInput.Get()->GetText(), saved);
        page->emailInput.Get()->SetText(changed);
        ASSERT_TRUE(world.session.game.TapObject("btn_ok"));
        ASSERT_TRUE(world.session.game.TapObject("btn_send"));
        ASSERT_TRUE(world.StepUntil([&] { return paid; }));
        EXPECT_EQ(world.Hits("POST", PayRoutes::BindPath), 1);
        const auto accounts = sim::Servers::GetAccount().With([](sim::Account::Data& d) { return d.values["withdraw_accounts"]; });
        EXPECT_EQ(accounts[0]["exts"]["payeeAccount"], changed);
    }
}

// The player types the number without its leading zero. DANA is bound as "08123456789", OVO as the
// "8123456789" that was typed.
TEST(WithdrawPages, AnIndonesianDanaNumberIsBoundWithItsZeroAndAnOvoNumberAsTyped) {
    for (const char* wallet : {"DANA", "OVO"}) {
        SCOPED_TRACE(wallet);
        PayWorld world("IDR", "Rp");
        bool paid = false;
        sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::daily_task, 1), [&] { paid = true; });
        ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::Withdraw_IDR); }));
        auto* page = PageOf<sdk::JQWithdrawView_IDR>(SceneCommonType::Withdraw_IDR);
        // The page opens with DANA chosen, so only OVO needs a tap.
        if (std::string(wallet) == "OVO") {
            ASSERT_TRUE(world.session.game.TapObject("btn_ovo"));
        }
        page->accountInput.Get()->SetText("8123456789");
        // Two letters are too few for a name. The number is already valid, so the toast can only
        // come from the name, and the panel stays open for the correction.
        page->nameInput.Get()->SetText("Al");
        ASSERT_TRUE(world.session.game.TapObject("account_btn_ok"));
        EXPECT_EQ(PayWorld::Toast(), "Invalid Name format");
        page->nameInput.Get()->SetText("Siti Aminah");
        ASSERT_TRUE(world.session.game.TapObject("account_btn_ok"));
        ASSERT_TRUE(world.session.game.TapObject("account_btn_send"));
        ASSERT_TRUE(world.StepUntil([&] { return paid; }));
        const auto accounts = sim::Servers::GetAccount().With([](sim::Account::Data& d) { return d.values["withdraw_accounts"]; });
        EXPECT_EQ(accounts[0]["withdrawType"], std::string(wallet));
        EXPECT_EQ(accounts[0]["exts"]["payeeAccount"], std::string(std::string(wallet) == "DANA" ? "08123456789" : "8123456789"));
        EXPECT_EQ(accounts[0]["exts"]["payeeName"], std::string("Siti Aminah"));
    }
}

TEST(WithdrawPages, ADanaNumberThatIsNotValidWithItsZeroIsRefusedBeforeAnyBind) {
    PayWorld world("IDR", "Rp");
    sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::daily_task, 1), nullptr);
    ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::Withdraw_IDR); }));
    auto* page = PageOf<sdk::JQWithdrawView_IDR>(SceneCommonType::Withdraw_IDR);
    // The fourteen digits pass the first check as typed. With the zero in front, thirteen digits
    // follow "08", one too many, so the number is refused on send.
    page->accountInput.Get()->SetText("81234567890123");  // fits "8" and 13 digits, not "08" and 12
    page->nameInput.Get()->SetText("Budi Santoso");
    ASSERT_TRUE(world.session.game.TapObject("account_btn_ok"));
    ASSERT_TRUE(world.session.game.TapObject("account_btn_send"));
    // Gives a bind wrongly sent the time to reach the server, so the zero count below means
    // something. The page stays open and no loading page is left over it.
    world.session.game.Step(0.5f);
    EXPECT_EQ(PayWorld::Toast(), "Invalid Account format");
    EXPECT_EQ(world.Hits("POST", PayRoutes::BindPath), 0);
    EXPECT_EQ(sdk::JQSDKCommon::LoadingCount(), 0);
    EXPECT_TRUE(PayWorld::Shows(SceneCommonType::Withdraw_IDR));
}

TEST(WithdrawPages, TheEmailPageBindsTheAddressOnceAndASecondPayoutGoesStraightToSend) {
    PayWorld world("EUR", "€");
    bool paid = false;
    sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::daily_task, 1), [&] { paid = true; });
    ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::Withdraw); }));
    world.session.game.Frames(2);  // the page opens at once: let it take its place
    auto* page = PageOf<sdk::JQWithdrawView>(SceneCommonType::Withdraw);
    // An address without a dot in its domain is refused on the input panel, before anything is
    // sent.
    page->emailInput.Get()->SetText("player@localhost");
    ASSERT_TRUE(world.session.game.TapObject("btn_ok"));
    EXPECT_EQ(PayWorld::Toast(), PayWorld::Key("EmailFail"));
    page->emailInput.Get()->SetText("player@mail.example.eu");
    ASSERT_TRUE(world.session.game.TapObject("btn_ok"));
    ASSERT_TRUE(world.session.game.TapObject("btn_send"));
    ASSERT_TRUE(world.StepUntil([&] { return paid; }));
    // The address is also kept in the client's login data, and the second payout, of a kind not
    // yet paid, opens with it.
    EXPECT_EQ(sdk::FrameConst::loginInfo->accountDto.email, "player@mail.example.eu");
    world.Settle();

    sdk::JQWithdrawView::ShowView(Payout(JQWithdrawType::daily_bonus, 1), nullptr);
    ASSERT_TRUE(world.StepUntil([] { return PayWorld::Shows(SceneCommonType::Withdraw); }));
    world.session.game.Frames(2);
    // The first page has been closed, so the old pointer must not be used again; the component is
    // fetched from the page now showing.
    page = PageOf<sdk::JQWithdrawView>(SceneCommonType::Withdraw);
    EXPECT_TRUE(page->sendBg.Get()->ActiveSelf());
    EXPECT_EQ(page->emailText.Get()->GetText(), "player@mail.example.eu");
    ASSERT_TRUE(world.session.game.TapObject("btn_back"));
    world.session.game.Frames(2);
    EXPECT_FALSE(PayWorld::Shows(SceneCommonType::Withdraw)) << "back on a known account closes";
    // One bind over both openings: the second page found the address already known.
    EXPECT_EQ(world.Hits("POST", PayRoutes::BindEmailPath), 1);
}

} // namespace
