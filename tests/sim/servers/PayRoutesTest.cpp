// The stand-in pay service taken on directly, as a forger would: requests that no page of the app
// sends, signed or not. The service alone decides what is paid, so each is refused with its code
// and leaves the account as it was.
#include "engine/core/Clock.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sim/servers/PayRoutes.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using sim::PayRoutes;

// A POST with a freshly signed header (or none), and the envelope that came back.
json Post(testsupport::ServerSession& session, const char* path, const json& body, bool signed_ = true) {
    // The request goes straight through the HTTP client, which blocks until the answer is there,
    // so no game frames need to be stepped.
    httplib::Client client(session.base);
    httplib::Headers headers;
    if (signed_) {
        sdk::HeaderUtils::ChangeHeader();
        headers.emplace("Authorization", *sdk::FrameConst::AdHeader);
    }
    auto result = client.Post(path, headers, body.dump(), "application/json");
    // A failed transport gives null and an unreadable body a discarded value. The tests read the
    // code with value(), which throws on either, so neither can pass for a refusal.
    if (!result) return json();
    return json::parse(result->body, nullptr, false);
}

// The amount is a number here; the case that sends it as text has to spell out its body.
json Apply(double amount, const char* code, int id, const char* withdrawType) {
    return {{"amount", amount}, {"businessCode", code}, {"id", id}, {"withdrawType", withdrawType}};
}

json Value(const char* key) {
    return sim::Servers::GetAccount().With([&](sim::Account::Data& d) { return d.values.value(key, json()); });
}

TEST(PayRoutes, ForgedAppliesAreRefusedWithTheirCodesAndPayNothing) {
    testsupport::ServerSession session;
    // The limit of 60 has room for the true payout of 50 but not for 20 more after it, since 50 +
    // 20 = 70.
    session.Set("withdraw_total_limit", 60);
    struct Case { const char* why; json body; int code; };
    // The first amount is one cent above the 50 that the same payout grants further down, so the
    // two together mark the exact edge of the limit.
    const Case forged[] = {
        {"more than the payout allows", Apply(50.01, "daily_task", 1, "CreditCard"), PayRoutes::AmountLimitCode},
        {"a payout the account does not have", Apply(1, "daily_task", 7, "CreditCard"), PayRoutes::NoPayoutCode},
        {"a kind that does not exist", Apply(1, "jackpot", 1, "CreditCard"), PayRoutes::NoPayoutCode},
        {"an invitation step not yet open", Apply(5, "invitation", 2, "CreditCard"), PayRoutes::NoPayoutCode},
        {"a negative amount", Apply(-10, "daily_task", 1, "CreditCard"), PayRoutes::AmountLimitCode},
        {"a wallet never bound", Apply(1, "daily_task", 1, "LAZADA"), PayRoutes::NotBoundCode},
        {"an e-mail payout without an e-mail", Apply(1, "daily_task", 1, ""), PayRoutes::NotBoundCode},
        {"an amount as text", {{"amount", "50"}, {"businessCode", "daily_task"}, {"id", 1}, {"withdrawType", "CreditCard"}},
         PayRoutes::BadRequestCode},
    };
    // The cases share one session, so a payment made by any of them would still be in the records
    // checked after the loop.
    for (const auto& c : forged) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Post(session, PayRoutes::ApplyPath, c.body).value("code", -1), c.code);
    }
    EXPECT_TRUE(Value("withdraw_records").is_null()) << "nothing was paid";

    // One true payout; the same payout again, and one that would pass the account's total.
    EXPECT_EQ(Post(session, PayRoutes::ApplyPath, Apply(50, "daily_task", 1, "CreditCard")).value("code", -1), 0);
    // A second 50 would also pass the total of 60, yet the answer is the code for a payout already
    // taken: that check comes before the total.
    EXPECT_EQ(Post(session, PayRoutes::ApplyPath, Apply(50, "daily_task", 1, "CreditCard")).value("code", -1), PayRoutes::TakenCode);
    EXPECT_EQ(Post(session, PayRoutes::ApplyPath, Apply(20, "bonus_pool", 1, "CreditCard")).value("code", -1), PayRoutes::TotalLimitCode);
    ASSERT_EQ(Value("withdraw_records").size(), 1u);
    EXPECT_DOUBLE_EQ(Value("withdraw_paid_total").get<double>(), 50);
    // The card keeps the amount as text with two decimals, unlike the running total, which is a
    // number.
    EXPECT_EQ(Value("credit_card")["amount"], "50.00");
}

TEST(PayRoutes, AnApplyWithoutAFreshSignatureAndABindBeyondTheLimitAreRefused) {
    testsupport::ServerSession session;
    const json payout = Apply(1, "new_user_envelope", 1, "CreditCard");
    EXPECT_EQ(Post(session, PayRoutes::ApplyPath, payout, false).value("code", -1), sim::RequestSignature::RefusedCode);
    // Signed, but longer ago than a payout allows: the client signs afresh right before an apply.
    engine::Clock::SetFixed(engine::Clock::UtcNowMilliseconds() - 600 * 1000);
    sdk::HeaderUtils::ChangeHeader();
    engine::Clock::SetFixed(engine::Clock::UtcNowMilliseconds() + 600 * 1000);
    httplib::Client client(session.base);
    // Sent by hand because Post would sign afresh and hide the old header.
    auto stale = client.Post(PayRoutes::ApplyPath, {{"Authorization", *sdk::FrameConst::AdHeader}}, payout.dump(), "application/json");
    ASSERT_TRUE(stale);
    EXPECT_EQ(json::parse(stale->body, nullptr, false).value("code", -1), sim::RequestSignature::RefusedCode);
    EXPECT_TRUE(Value("withdraw_records").is_null());

    // With room for one account, the first wallet fills the limit and a different account number
    // is one too many.
    session.Set("withdraw_bind_limit", 1);
    const json wallet = {{"exts", {{"payeeAccount", "09123456789"}, {"payeeName", ""}}}, {"withdrawType", "LAZADA"}};
    EXPECT_EQ(Post(session, PayRoutes::BindPath, wallet).value("code", -1), 0);
    json other = wallet;
    other["exts"]["payeeAccount"] = "09999999999";
    EXPECT_EQ(Post(session, PayRoutes::BindPath, other).value("code", -1), PayRoutes::BindLimitCode);
    // The limit is already used up here, but the answer is BindRefusedCode: a request without an
    // account is turned away before the limit is looked at.
    EXPECT_EQ(Post(session, PayRoutes::BindPath, json{{"withdrawType", "LAZADA"}}).value("code", -1), PayRoutes::BindRefusedCode)
        << "no account to bind";
    // The refused binds must neither add an entry nor overwrite the first one.
    const json accounts = Value("withdraw_accounts");
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0]["exts"]["payeeAccount"], "09123456789");
}

} // namespace
