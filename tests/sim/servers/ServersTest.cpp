/*
 * Drives the simulated server over real HTTP and checks both the answers and what the server
 * recorded. The fixture prepares the static files and their root, starts the server and builds a
 * client from the URL it returns. Tests then register routes or faults through static calls on the
 * server, send requests, and read back the log, hit counts and account. Handlers and tests share
 * that state, so the expected totals depend on the order of requests within a test.
 */
#include "engine/text/Json.h"
#include "sim/servers/Servers.h"
#include "tests/support/AssetFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>

namespace {

using sim::Servers;

// A synchronous client of its own, so that these tests see the server alone.
class ServersTest : public ::testing::Test {
protected:
    // The secret file lies beside the static root, not in it: a root /tmp/x gives
    // /tmp/x-secret.txt. A path that climbs out of the root would therefore find a real file to
    // leak.
    void SetUp() override {
        testsupport::WriteFile(statics.Path() / "texts" / "hello.txt", "hello");
        testsupport::WriteFile(statics.Path().parent_path() / (statics.Path().filename().string() + "-secret.txt"), "secret");
        Servers::SetStaticRoot(statics.Path());
        auto url = Servers::Start();
        ASSERT_TRUE(url) << url.error();
        client = std::make_unique<httplib::Client>(*url);
        client->set_read_timeout(5, 0);
    }
    void TearDown() override {
        // The client goes first, so it holds no connection when the server stops.
        client.reset();
        Servers::Stop();
        // This file is outside the temporary folder, so it has to be removed by name.
        std::filesystem::remove(statics.Path().parent_path() / (statics.Path().filename().string() + "-secret.txt"));
    }
    testsupport::TempDir statics;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ServersTest, RoutesAnswerTheEnvelopeFromTheAccountAndTheLogKeepsEveryRequest) {
    Servers::Route("POST", "/api/coin/add", [](const sim::ServerRequest& request, sim::Account& account) {
        auto body = request.JsonBody();
        if (!body) return sim::ServerReply::Envelope(1, body.error());
        // The sum is made and returned inside With, so the reply carries the balance right after
        // this addition: 2.5 for the first request, then 2.5 + 1 = 3.5.
        double coin = account.With([&](sim::Account::Data& data) { return data.coin += (*body)["data"]["coin"].get<double>(); });
        return sim::ServerReply::Ok({{"coin", coin}});
    });
    auto first = client->Post("/api/coin/add", {{"Authorization", "Bearer abc"}}, R"({"data":{"coin":2.5}})", "application/json");
    auto second = client->Post("/api/coin/add?x=1", R"({"data":{"coin":1}})", "application/json");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 200);
    // Compared as text, which also pins the order of the envelope's keys; the second answer is
    // parsed because only its value matters.
    EXPECT_EQ(first->body, R"({"code":0,"msg":"ok","data":{"coin":2.5}})");
    EXPECT_EQ(nlohmann::json::parse(second->body)["data"]["coin"], 3.5);
    EXPECT_EQ(Servers::GetAccount().Snapshot().coin, 3.5);

    auto log = Servers::Requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].path, "/api/coin/add");
    // The header was sent as "Authorization": the lookup ignores case.
    EXPECT_EQ(log[0].Header("authorization"), "Bearer abc");
    EXPECT_EQ(log[0].body, R"({"data":{"coin":2.5}})");
    EXPECT_EQ(log[1].query, "x=1");
    // The method matches in lower case too, and the query is no part of the route, so the request
    // with ?x=1 counts as well.
    EXPECT_EQ(Servers::HitCount("post", "/api/coin/add"), 2);

    auto missing = client->Get("/api/nothing");
    ASSERT_TRUE(missing);
    // An unknown route answers 404 twice, as the HTTP status and as the envelope's code.
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(nlohmann::json::parse(missing->body)["code"], 404);
}

TEST_F(ServersTest, FaultsPerRouteChangeStatusBodyAndShapeForAsManyRequestsAsAsked) {
    Servers::Route("GET", "/api/info", [](const sim::ServerRequest&, sim::Account&) { return sim::ServerReply::Ok({{"a", 1}}); });
    // Times(1) spends the fault on the first request, so the second reaches the route again.
    Servers::SetFault("GET", "/api/info", sim::Fault::Status(500, "down").Times(1));
    auto failed = client->Get("/api/info");
    auto recovered = client->Get("/api/info");
    ASSERT_TRUE(failed && recovered);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->body, "down");
    EXPECT_EQ(recovered->status, 200);

    Servers::SetFault("GET", "/api/info", sim::Fault::MalformedJson());
    auto malformed = client->Get("/api/info");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(malformed->status, 200);
    // The status is still 200, so only parsing the body shows this fault.
    EXPECT_FALSE(engine::json::ParseValue(malformed->body)) << malformed->body;

    Servers::SetFault("GET", "/api/info", sim::Fault::DropConnection());
    auto dropped = client->Get("/api/info");
    EXPECT_FALSE(dropped) << "no answer at all";

    Servers::ClearFaults();
    auto clean = client->Get("/api/info");
    ASSERT_TRUE(clean);
    EXPECT_EQ(clean->status, 200);
    // The five are the failed, recovered, malformed, dropped and clean requests.
    EXPECT_EQ(Servers::HitCount("GET", "/api/info"), 5) << "every request is logged, faulty or not";
}

TEST_F(ServersTest, ADelayedAnswerEndsWhenTheServerStops) {
    Servers::Route("GET", "/slow", [](const sim::ServerRequest&, sim::Account&) { return sim::ServerReply::Ok(); });
    Servers::SetFault("GET", "/slow", sim::Fault::Delay(60000));
    httplib::Client slow(Servers::BaseUrl());
    // The client gives up after 200 ms (the second argument is in microseconds) while the server
    // still has most of its 60 second delay ahead.
    slow.set_read_timeout(0, 200000);
    EXPECT_FALSE(slow.Get("/slow"));
    auto start = std::chrono::steady_clock::now();
    Servers::Stop();
    // Ten seconds is generous for a loaded machine yet far below the delay, so Stop can't have
    // waited it out. TearDown calls Stop again, which must work on a stopped server.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(Servers::IsRunning());
    EXPECT_EQ(Servers::BaseUrl(), "");
}

TEST_F(ServersTest, StaticFilesAreServedFromTheirFolderOnly) {
    auto hello = client->Get("/static/texts/hello.txt");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->status, 200);
    EXPECT_EQ(hello->body, "hello");
    EXPECT_EQ(hello->get_header_value("Content-Type"), "text/plain");
    const std::string outside = "/static/../" + statics.Path().filename().string() + "-secret.txt";
    // Covers a plain missing file, climbs by "..", and the same climb percent-encoded as %2e%2e.
    // All get the same 404.
    for (const std::string& path : {std::string("/static/missing.png"), outside, std::string("/static/texts/../../x"), std::string("/static/%2e%2e/x")}) {
        SCOPED_TRACE(path);
        auto refused = client->Get(path);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 404);
        EXPECT_NE(refused->body, "secret");
    }
}

// Uses no fixture and sets no static root, so the files must exist under the root the server has
// by itself.
TEST(ServersDefaults, TheAuthoredStaticFilesAreServedFromTheAssetFolder) {
    auto url = Servers::Start();
    ASSERT_TRUE(url) << url.error();
    httplib::Client client(*url);
    for (const char* path : {"/static/pictures/icon_coin.png", "/static/pictures/banner.gif", "/static/texts/notice.txt"}) {
        SCOPED_TRACE(path);
        auto answer = client.Get(path);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_FALSE(answer->body.empty());
    }
    Servers::Stop();
}

} // namespace
