/*
 * Asks the rating route for its configuration over plain HTTP and checks that the product in the
 * reply comes from the signed header, even when the account holds another one. One session serves
 * the whole test, and its stored configuration is changed between the requests.
 */
#include "sdk/core/FrameConst.h"
#include "sim/servers/RateRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using sim::RateRoutes;

json Post(testsupport::ServerSession& session, bool signed_ = true) {
    httplib::Client client(session.base);
    httplib::Headers headers;
    // Nothing is signed here: the header must already be set when the session is ready.
    if (signed_) headers.emplace("Authorization", *sdk::FrameConst::AdHeader);
    auto result = client.Post(RateRoutes::ConfigPath, headers, "", "application/json");
    if (!result) return json();
    return json::parse(result->body, nullptr, false);
}

TEST(RateRoutes, TheSignedProductGetsItsConfigurationAnUnsignedCallNone) {
    testsupport::ServerSession session;
    json reply = Post(session);
    ASSERT_EQ(reply.value("code", -1), 0) << reply.dump();
    json expected = RateRoutes::DefaultRateConfig();
    expected["prdId"] = "7";  // the signed header's product
    EXPECT_EQ(reply["data"], expected);

    // The stored product 99 must be replaced by the header's 7, while the stored status comes
    // through unchanged.
    session.Set("rate_config", {{"status", 0}, {"prdId", "99"}});
    reply = Post(session);
    EXPECT_EQ(reply["data"]["status"], 0);
    EXPECT_EQ(reply["data"]["prdId"], "7") << "a product gets its own configuration only";

    // A configuration of null is still a success, with code 0 and null data, and not an error.
    session.Set("rate_config", nullptr);
    reply = Post(session);
    EXPECT_EQ(reply.value("code", -1), 0);
    EXPECT_TRUE(reply["data"].is_null());

    EXPECT_EQ(Post(session, false).value("code", -1), sim::RequestSignature::RefusedCode);
}

} // namespace
