/*
 * Sends a body nested 300,000 levels deep to the coin route and checks that it comes back as a
 * bad-request envelope, then sends a plain object to show that the server survived. Both requests
 * go through one lambda, which empties the shared answer lists, starts the request as a coroutine
 * on the session's host and steps the game until either callback has run.
 */
#include "engine/testing/Harness.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sim/servers/CoinRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using sdk::SDKTool;
using sim::Servers;

// 600 KB of arrays nested 300,000 deep: far past any stack that copies a value level by level.
std::string Deep() { return std::string(300000, '[') + std::string(300000, ']'); }

TEST(DeepAnswer, TheServersRefuseASignedDeepBodyAndKeepServing) {
    testsupport::ServerSession session;
    testsupport::LogCapture log;
    std::vector<std::string> successes, failures;
    // The lists must be emptied for each request: an answer left over from the first would end the
    // second wait at once.
    auto post = [&](const std::string& body) {
        successes.clear();
        failures.clear();
        session.host->StartCoroutine(SDKTool::SendPostRequest(
            session.base + sim::CoinRoutes::GenerateCoinPath, body, [&](const std::string& t) { successes.push_back(t); },
            [&](const std::string& t) { failures.push_back(t); }));
        return testsupport::StepUntil(session.game, [&] { return successes.size() + failures.size() > 0; }, 20);
    };
    ASSERT_TRUE(post(Deep()));
    const std::string answer = successes.empty() ? failures[0] : successes[0];
    auto envelope = sdk::ServerEnvelope::Read(answer);
    ASSERT_TRUE(envelope) << answer.substr(0, 200);
    EXPECT_EQ(envelope->code, sim::CoinRoutes::BadRequestCode);
    // A refused request still counts as a hit, so the second post brings the count to 2.
    EXPECT_EQ(Servers::HitCount("POST", sim::CoinRoutes::GenerateCoinPath), 1);

    ASSERT_TRUE(post("{}"));
    EXPECT_TRUE(Servers::IsRunning());
    EXPECT_EQ(Servers::HitCount("POST", sim::CoinRoutes::GenerateCoinPath), 2) << "still serving";
}

} // namespace
