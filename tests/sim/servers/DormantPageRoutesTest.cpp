/*
 * Drives the sign-in calendar and the lucky wheel through the client's own request code and
 * compares the reply envelopes with the state kept in the server's account. A test first plants
 * account values with Set, then posts, then reads the account back through Value. Days pass only
 * when a test moves the fixed clock, so daily limits and sign-in streaks can be tried without
 * waiting.
 */
#include "engine/core/Clock.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKTool.h"
#include "sim/servers/DormantPageRoutes.h"
#include "sim/servers/RewardRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/NetWait.h"
#include "tests/support/sim/ServerSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using nlohmann::json;
using sim::DormantPageRoutes;
using sim::Servers;

// In milliseconds, the unit of Clock::SetFixed: 86,400,000 a day. The LL suffix keeps the product
// in 64 bits.
constexpr std::int64_t Day = 86400 * 1000LL;

// The game service's answers to a signed client, read as JSON envelopes.
struct Routes : testsupport::ServerSession {
    // The start is ten hours past a UTC midnight, so whole-day steps land at the same hour of
    // later days.
    Routes() : ServerSession({.scene = "", .utcMilliseconds = 1709287200000}) {}

    // Signs just before sending, so a moved clock does not leave an old signature on the request.
    // Both callbacks fill the same variable, because a refusal is an answer to be checked too. If
    // the wait runs out the result is a null value; text that is not JSON gives a discarded value
    // instead of an exception.
    json Post(const std::string& path, const std::string& body) {
        std::optional<std::string> answer;
        sdk::HeaderUtils::ChangeHeader();
        host->StartCoroutine(sdk::SDKTool::SendPostRequest(
            base + path, body, [&](const std::string& text) { answer = text; }, [&](const std::string& text) { answer = text; }));
        EXPECT_TRUE(testsupport::StepUntil(game, [&] { return answer.has_value(); }));
        return answer ? json::parse(*answer, nullptr, false) : json();
    }
    json Checkin(const char* path) { return Post(path, R"({"data": {"gameCode": "Checkin"}})"); }
    // The data text is pasted into the body unchecked, so a test can add fields that a normal
    // client would not send.
    json Spin(const std::string& data = R"({"gameCode": "LuckyWheel"})") {
        return Post(DormantPageRoutes::WheelFinishedPath, R"({"data": )" + data + "}");
    }
    // A key the account does not hold reads as null, which is how the tests show that nothing was
    // stored.
    json Value(const char* key) {
        return Servers::GetAccount().With([&](sim::Account::Data& d) { return d.values.value(key, json()); });
    }
    // Counts from the clock's present value, so calls add up; NextDay(2) leaves one whole day
    // without a sign-in.
    void NextDay(int days = 1) { engine::Clock::SetFixed(engine::Clock::UtcNowMilliseconds() + days * Day); }
};

TEST(DormantPageRoutes, AWeekOfSignInsPaysEachDayOnceInOrderAndAMissedDayStartsAgain) {
    Routes routes;
    const json awards = DormantPageRoutes::DefaultCheckinAwards();
    // The calendar counts days from 0, so the loop variable serves both as the expected currentDay
    // and as the index of the award. The second sign-in of each round must be refused before the
    // clock moves on.
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        json calendar = routes.Checkin(DormantPageRoutes::CheckinStartPath);
        EXPECT_EQ(calendar["data"]["config"]["currentDay"], day);
        EXPECT_EQ(calendar["data"]["config"]["checkedToday"], 0);
        json signedIn = routes.Checkin(DormantPageRoutes::CheckinFinishedPath);
        ASSERT_EQ(signedIn["code"], 0) << signedIn;
        EXPECT_EQ(signedIn["data"]["award"], awards[day]);
        EXPECT_EQ(signedIn["data"]["config"]["checkedToday"], 1);
        json again = routes.Checkin(DormantPageRoutes::CheckinFinishedPath);
        EXPECT_EQ(again["code"], DormantPageRoutes::LimitCode) << "one sign-in a day";
        routes.NextDay();
    }
    // The seven awards together come to 210 gold and 10 gems; a repeat that paid despite its
    // refusal would raise these sums.
    EXPECT_EQ(routes.Value("coin_balance"), json({{"gold", 210}, {"gem", 10}}));
    EXPECT_EQ(routes.Checkin(DormantPageRoutes::CheckinStartPath)["data"]["config"]["currentDay"], 0) << "a new week";

    routes.Checkin(DormantPageRoutes::CheckinFinishedPath);
    // The sign-in just above was day 0 of the new week. One day later the calendar would stand at
    // 1, but after two days the streak is broken and it is back at 0.
    routes.NextDay(2);
    EXPECT_EQ(routes.Checkin(DormantPageRoutes::CheckinStartPath)["data"]["config"]["currentDay"], 0) << "a day missed";
}

TEST(DormantPageRoutes, TheServerDrawsTheSectorAndItsAmountWhateverTheClientSends) {
    Routes routes;
    // The planted value is a position counted from 0, so 1 picks the sector whose id is "2". The
    // request asks for id "8" and a million gems, and none of that may reach the award.
    routes.Set("lucky_wheel_next", 1);
    const json spin = routes.Spin(R"({"gameCode": "LuckyWheel", "id": "8", "amount": 1000000, "sysCode": "gem"})");
    ASSERT_EQ(spin["code"], 0) << spin;
    EXPECT_EQ(spin["data"]["award"]["id"], "2");
    EXPECT_EQ(spin["data"]["award"]["amount"], 20);
    // The account starts without a balance, so the 20 gold just won is both the coin and the
    // total.
    EXPECT_EQ(spin["data"]["userCoin"], json({{"sysCode", "gold"}, {"coin", 20.0}, {"totalAdd", 20.0}}));
    for (const json& sector : spin["data"]["config"]["awards"]) EXPECT_FALSE(sector.contains("weight")) << "the odds stay here";
    EXPECT_TRUE(routes.Value("lucky_wheel_next").is_null()) << "a fixed draw holds for one spin";

    // The award waits for its doubling there.
    const json doubled = routes.Post(sim::RewardRoutes::DoublesPath, R"({"data": {"gameCode": "LuckyWheel"}})");
    EXPECT_EQ(doubled["code"], 0) << doubled;
    // The doubling pays the wheel's 20 a second time: 20 + 20 = 40.
    EXPECT_EQ(routes.Value("coin_balance"), json({{"gold", 40.0}}));

    // Drawn by weight: a sector of weight 0 never comes up.
    json sectors = json::array({{{"id", "a"}, {"sysCode", "gold"}, {"amount", 1}, {"weight", 0}},
                                {{"id", "b"}, {"sysCode", "gold"}, {"amount", 2}, {"weight", 3}}});
    routes.Set("lucky_wheel_awards", sectors);
    // The first spin of this test was made on the same server day, so the limit has to leave room
    // for 21 spins in all.
    routes.Set("lucky_wheel_rules", {{"perDay", 100}});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(routes.Spin()["data"]["award"]["id"], "b");
}

TEST(DormantPageRoutes, SpinsStopAtTheDailyLimitAndComeBackTheNextDay) {
    Routes routes;
    routes.Set("lucky_wheel_rules", {{"perDay", 2}});
    EXPECT_EQ(routes.Spin()["code"], 0);
    EXPECT_EQ(routes.Spin()["code"], 0);
    // The balance is taken after the two permitted spins, so the comparison shows what the third
    // one changed.
    const json before = routes.Value("coin_balance");
    EXPECT_EQ(routes.Spin()["code"], DormantPageRoutes::LimitCode);
    EXPECT_EQ(routes.Value("coin_balance"), before) << "a refusal pays nothing";
    routes.NextDay();
    EXPECT_EQ(routes.Spin()["code"], 0);
}

TEST(DormantPageRoutes, RequestsAndAccountStatesTheRoutesCannotUseAreRefused) {
    // A null key means that the account is left as the session made it and only the request is
    // bad. Bad requests expect 400, account values that the route cannot use expect 500.
    struct Case { const char* name; const char* key; json value; const char* path; std::string body; int code; };
    const Case cases[] = {
        {"another scene", nullptr, {}, DormantPageRoutes::CheckinFinishedPath, R"({"data": {"gameCode": "LuckyWheel"}})", 400},
        {"no scene", nullptr, {}, DormantPageRoutes::WheelStartPath, R"({"data": {}})", 400},
        {"not JSON", nullptr, {}, DormantPageRoutes::WheelFinishedPath, "spin!", 400},
        {"a broken sign-in state", "checkin_state", {{"day", "today"}, {"signed", 1}}, DormantPageRoutes::CheckinStartPath,
         R"({"data": {"gameCode": "Checkin"}})", 500},
        {"one sign-in day", "checkin_awards", json::array({{{"sysCode", "gold"}, {"amount", 1}}}),
         DormantPageRoutes::CheckinFinishedPath, R"({"data": {"gameCode": "Checkin"}})", 500},
        {"sectors without ids", "lucky_wheel_awards", json::array({{{"sysCode", "gold"}, {"amount", 1}}}),
         DormantPageRoutes::WheelStartPath, R"({"data": {"gameCode": "LuckyWheel"}})", 500},
        {"a balance that is text", "coin_balance", {{"gold", "lots"}}, DormantPageRoutes::WheelFinishedPath,
         R"({"data": {"gameCode": "LuckyWheel"}})", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new session, so a broken value planted by one cannot decide the answer
        // of the next.
        Routes routes;
        if (c.key) routes.Set(c.key, c.value);
        // The draw is fixed because the case with a text balance needs it: only a gold award has
        // to be added to the unreadable gold entry.
        routes.Set("lucky_wheel_next", 0);  // a gold sector
        const json answer = routes.Post(c.path, c.body);
        EXPECT_EQ(answer["code"], c.code) << answer;
    }
    // Unsigned: refused before anything is read.
    Routes routes;
    // The header is replaced by hand and the request sent without Routes::Post, which would sign
    // again and overwrite it.
    sdk::FrameConst::AdHeader = R"({"prdId":"7","deviceId":"d 1","token":"t","timestamp":"1","signature":"x"})";
    std::optional<std::string> answer;
    routes.host->StartCoroutine(sdk::SDKTool::SendPostRequest(
        routes.base + DormantPageRoutes::WheelFinishedPath, R"({"data": {"gameCode": "LuckyWheel"}})",
        [&](const std::string& t) { answer = t; }, [&](const std::string& t) { answer = t; }));
    ASSERT_TRUE(testsupport::StepUntil(routes.game, [&] { return answer.has_value(); }));
    EXPECT_EQ(json::parse(*answer)["code"], sim::RequestSignature::RefusedCode);
    // The refused spin must not use up any of the day's spins either.
    EXPECT_TRUE(routes.Value("lucky_wheel_taken").is_null());
}

} // namespace
