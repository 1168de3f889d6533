/*
 * Calls the achievement chest routes over HTTP and checks what they pay, when they stop paying and
 * what they refuse. Each test opens a server session, writes rules into the shared account, posts
 * requests and reads both the reply envelope and the account afterwards. The account carries the
 * progress from one request to the next, so the order of posts within a test matters.
 */
#include "engine/core/Clock.h"
#include "sdk/core/FrameConst.h"
#include "sim/servers/AchievementRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using sim::AchievementRoutes;

// A signed POST with an empty body, as the client sends it; the envelope that came back.
json Post(testsupport::ServerSession& session, const char* path, bool signed_ = true) {
    httplib::Client client(session.base);
    httplib::Headers headers;
    if (signed_) {
        // ChangeHeader has to run before the header is read, since the next line dereferences it.
        sdk::HeaderUtils::ChangeHeader();
        headers.emplace("Authorization", *sdk::FrameConst::AdHeader);
    }
    auto result = client.Post(path, headers, "", "application/json");
    // A failed connection gives null, and an unreadable body gives a discarded value. Neither is
    // an object, so value() on it throws and the test fails instead of passing quietly.
    if (!result) return json();
    return json::parse(result->body, nullptr, false);
}

json Value(const char* key) {
    // Reads inside the account's With and hands back a copy; a key that was never set comes back
    // as null.
    return sim::Servers::GetAccount().With([&](sim::Account::Data& d) { return d.values.value(key, json()); });
}

TEST(AchievementRoutes, ClaimsPayTheChestsInTurnUpToTheDaysLimitAndStartAgainTheNextDay) {
    testsupport::ServerSession session;
    // Two chests and three claims a day make the third claim wrap round: 10, 30, then 10 again.
    // The gold goes from 100 to 150.
    session.Set("achievement_rules", {{"scores", {10, 30}}, {"perDay", 3}});
    session.Set("coin_balance", {{"gold", 100}});

    std::vector<double> paid;
    for (int claim = 0; claim < 3; ++claim) {
        const json reply = Post(session, AchievementRoutes::FinishedPath);
        ASSERT_EQ(reply.value("code", -1), 0) << reply.dump();
        paid.push_back(reply["data"]["award"]["amount"].get<double>());
        EXPECT_EQ(reply["data"]["ads"]["currentLevel"], claim + 1);
    }
    EXPECT_EQ(paid, (std::vector<double>{10, 30, 10}));
    EXPECT_EQ(Value("coin_balance")["gold"], 150);
    EXPECT_EQ(Value("scene_awards")["Achievement"]["amount"], 10) << "the last claim is what a doubling doubles";

    // The fourth claim of the day goes over the limit of 3; it gets the limit code and leaves the
    // gold at 150.
    const json refused = Post(session, AchievementRoutes::FinishedPath);
    EXPECT_EQ(refused.value("code", -1), AchievementRoutes::LimitCode);
    EXPECT_EQ(Value("coin_balance")["gold"], 150);
    // Asking for the state does not count as a claim: the level is still 3.
    const json state = Post(session, AchievementRoutes::StartPath);
    EXPECT_EQ(state["data"]["ads"]["currentLevel"], 3);
    EXPECT_EQ(state["data"]["userCoin"]["coin"], 150);

    // A full day forward renews the allowance and also returns to the first chest, so the award is
    // 10 and the level 1.
    engine::Clock::Advance(24 * 3600);
    const json next = Post(session, AchievementRoutes::FinishedPath);
    ASSERT_EQ(next.value("code", -1), 0) << next.dump();
    EXPECT_EQ(next["data"]["award"]["amount"], 10);
    EXPECT_EQ(next["data"]["ads"]["currentLevel"], 1);
}

TEST(AchievementRoutes, UnsignedCallsAndBrokenRulesAreRefusedAndPayNothing) {
    testsupport::ServerSession session;
    for (const char* path : {AchievementRoutes::StartPath, AchievementRoutes::FinishedPath})
        EXPECT_EQ(Post(session, path, false).value("code", -1), sim::RequestSignature::RefusedCode) << path;
    // The broken rules are an empty list, a text among the scores, a negative score and a daily
    // limit that is not a number.
    for (const json& rules : {json{{"scores", json::array()}}, json{{"scores", {10, "x"}}}, json{{"scores", {-5}}},
                              json{{"perDay", "many"}}}) {
        SCOPED_TRACE(rules.dump());
        session.Set("achievement_rules", rules);
        EXPECT_EQ(Post(session, AchievementRoutes::FinishedPath).value("code", -1), AchievementRoutes::BadStateCode);
    }
    // No balance was set in this test, so null means that no refused claim even created one.
    EXPECT_TRUE(Value("coin_balance").is_null());
}

} // namespace
