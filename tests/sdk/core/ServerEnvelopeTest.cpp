/*
 * Sends one answer, whose config member is nested far past the reader's limit, down four paths:
 * the envelope reader, NullMembersToEmpty, GetConfig and a plain GET. The reader and GetConfig
 * must turn it into an error that names the limit, while the other two hand the text on untouched.
 * Requests only complete while frames are stepped, so each call is followed by a wait that steps
 * the session's game.
 */
#include "engine/testing/Harness.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sim/servers/SdkRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"
#include "tests/support/sim/ServerSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using sdk::SDKTool;
using sim::Servers;

// 600 KB of arrays nested 300,000 deep: far past any stack that copies a value level by level.
std::string Deep() { return std::string(300000, '[') + std::string(300000, ']'); }

// Looked for as a part of the message, because the full error also carries a byte position and,
// from GetConfig, a prefix.
const char* kTooDeep = "nested deeper than 256 levels";

TEST(DeepAnswer, TheClientTakesItsFailurePathAndKeepsRunning) {
    testsupport::ServerSession session;
    testsupport::LogCapture log;  // the request traces would write the 600 KB out
    const std::string answer = R"({"code":0,"msg":"ok","data":{"config":)" + Deep() + "}}";
    auto envelope = sdk::ServerEnvelope::Read(answer);
    ASSERT_FALSE(envelope);
    EXPECT_NE(envelope.error().find(kTooDeep), std::string::npos) << envelope.error();
    EXPECT_EQ(SDKTool::NullMembersToEmpty(answer), answer) << "text that does not read is passed on as it came";

    // The same answer over the wire, to the configuration call and to a plain GET.
    Servers::SetFault("POST", sim::SdkRoutes::ConfigPath, sim::Fault::Status(200, answer));
    // Both callbacks append to lists, so a failure reported twice, or a failure together with a
    // success, shows up in the checks below.
    std::vector<std::string> failures, successes;
    SDKTool::GetConfig([&](const sdk::ConfigModel&) { successes.push_back("config"); },
                       [&](const std::string& why) { failures.push_back(why); });
    // Waits for either outcome, so a wrong success ends the wait at once and fails on the size
    // check, not on a timeout.
    ASSERT_TRUE(testsupport::StepUntil(session.game, [&] { return !failures.empty() || !successes.empty(); }, 10));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(successes.empty());
    EXPECT_NE(failures[0].find("malformed answer: malformed JSON at byte"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find(kTooDeep), std::string::npos);

    // The handler holds its own copy of the answer and so does not depend on this function's
    // locals.
    Servers::Route("GET", "/deep", [answer](const sim::ServerRequest&, sim::Account&) {
        return sim::ServerReply::Text(200, answer, "application/json");
    });
    session.host->StartCoroutine(SDKTool::SendGetRequest(
        session.base + "/deep", nlohmann::ordered_json(), [&](const std::string& text) { successes.push_back(text); },
        [&](const std::string& why) { failures.push_back(why); }));
    // A plain GET does not parse the body, so the deep text must arrive as a success.
    ASSERT_TRUE(testsupport::StepUntil(session.game, [&] { return !successes.empty(); }, 10));
    EXPECT_EQ(successes[0].size(), answer.size());
    Servers::RemoveRoute("GET", "/deep");
}

} // namespace
