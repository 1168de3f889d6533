/*
 * Runs the SDK's web requests against local servers: signing the header, sending posts and gets,
 * reading the remote configuration and sharing one enter-SDK request. Transport is a logged-in
 * session; it starts a request as a coroutine on the host, steps frames until a callback has run,
 * and keeps the texts in successes or failures. Login data, header, settings and server routes are
 * static, so tests change them only after the session is up and put back what would outlast it.
 * Both lists must be emptied before a further request, or waiting for it ends at once.
 */
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/ServerHosts.h"
#include "engine/testing/Harness.h"
#include "sdk/core/ConfigManager.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/JQLog.h"
#include "sdk/core/SDKUIManager.h"
#include "engine/ui/Text.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "tests/support/LogCapture.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/SdkRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/NetWait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using sdk::FrameConst;
using sdk::SDKTool;
using sim::Servers;

// The logged-in SDK, counting what its requests end in.
struct Transport : testsupport::ServerSession {
    std::vector<std::string> successes, failures;

    // The fixed clock, in milliseconds, makes the signed timestamp known beforehand: 1709287200 in
    // seconds.
    Transport() : ServerSession({.scene = "", .utcMilliseconds = 1709287200000}) {}
    // The action holds this, so the session has to outlive the requests it has started.
    SDKTool::TextAction Success() { return [this](const std::string& t) { successes.push_back(t); }; }
    SDKTool::TextAction Failure() { return [this](const std::string& t) { failures.push_back(t); }; }
    // True as soon as either list holds something, false if the seconds run out first.
    bool Ended(double seconds = 10) {
        return testsupport::StepUntil(game, [&] { return successes.size() + failures.size() > 0; }, seconds);
    }
    void Post(const std::string& path, const std::string& body) {
        host->StartCoroutine(SDKTool::SendPostRequest(base + path, body, Success(), Failure()));
    }
};

// The expected signature is put together by hand and not with the SDK's own signing code, so a
// mistake there could not hide on both sides.
TEST(SdkTransport, TheSignedHeaderMatchesAnIndependentDigestAndTheServerChecksIt) {
    Transport world;
    auto header = nlohmann::json::parse(*FrameConst::AdHeader);
    const std::string timestamp = "1709287200";
    EXPECT_EQ(header["timestamp"], timestamp);
    EXPECT_EQ(header["token"], "t");
    const std::string key = sdk::SDKConfig::Instance()->signKey;
    // The separators are written escaped, %3D for = and %26 for &, but the space in the device id
    // stays a plain space. The digest is taken over this exact text, with the key last.
    const std::string escaped = "prdId%3D7%26deviceId%3Dd 1%26timestamp%3D" + timestamp + "%26key%3D" + key;
    EXPECT_EQ(header["signature"], engine::crypto::Md5Hex(escaped));

    world.Post(sim::SdkRoutes::EnterSdkPath, "{}");
    ASSERT_TRUE(world.Ended());
    // The refusal's text is added to the message; the check for an empty list keeps that from
    // reading an element that is not there.
    ASSERT_EQ(world.successes.size(), 1u) << (world.failures.empty() ? "" : world.failures[0]);
    EXPECT_EQ(nlohmann::json::parse(world.successes[0])["code"], 0);

    // One changed member (the device) no longer matches the signature.
    header["deviceId"] = "d 2";
    FrameConst::AdHeader = header.dump();
    world.successes.clear();
    world.Post(sim::SdkRoutes::EnterSdkPath, "{}");
    ASSERT_TRUE(world.Ended());
    ASSERT_EQ(world.failures.size(), 1u);
    auto refused = nlohmann::json::parse(world.failures[0]);
    EXPECT_EQ(refused["code"], sim::RequestSignature::RefusedCode);
    EXPECT_EQ(refused["msg"], "signature mismatch");

    // The time equals the login's, so age plays no part: these headers are refused for being
    // empty, lacking members or not being JSON.
    const std::int64_t now = 1709287200;
    EXPECT_FALSE(sim::RequestSignature::Check("", key, now, 60));
    EXPECT_FALSE(sim::RequestSignature::Check(R"({"prdId":"7"})", key, now, 60));
    EXPECT_FALSE(sim::RequestSignature::Check("not json", key, now, 60));
}

TEST(SdkTransport, AStaleSignatureIsRefusedUntilTheClientSignsAgain) {
    Transport world;
    const std::string freshPath = "/overseas_game_service/api/test/fresh_payout";
    // Fresh wraps the handler with a shorter limit on the signature's age, and the handler answers
    // only once that check has passed.
    Servers::Route("POST", freshPath, sim::RequestSignature::Fresh([](const sim::ServerRequest&, sim::Account&) {
        return sim::ServerReply::Ok();
    }));
    // The minutes count from the login, not from the step before, and a null path stands for the
    // payout route. A header signed in one step stays in use for the following ones, so in the
    // last row it is 3000 - 10 = 2990 minutes old.
    struct Step { std::int64_t minutesLater; bool resign; const char* path; bool accepted; };
    const Step steps[] = {
        {4, false, nullptr, true},      // inside the payout window
        {10, false, nullptr, false},    // the login's signature has gone stale for a payout
        {10, true, nullptr, true},      // signed again right before: accepted
        {10, false, sim::SdkRoutes::EnterSdkPath, true},   // an ordinary route takes a session-old signature
        {3000, false, sim::SdkRoutes::EnterSdkPath, false},  // but not one two days old
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.minutesLater << " minutes later, " << (s.path ? s.path : freshPath));
        // Must come before signing again, since the new header takes its timestamp from this
        // clock. Ten minutes are 10 * 60000 = 600000 milliseconds.
        engine::Clock::SetFixed(1709287200000 + s.minutesLater * 60000);
        // Replaces the shared header; without it the next post carries the signature it already
        // had.
        if (s.resign) sdk::HeaderUtils::ChangeHeader();
        world.successes.clear();
        world.failures.clear();
        world.Post(s.path ? s.path : freshPath, "{}");
        ASSERT_TRUE(world.Ended());
        if (s.accepted) {
            EXPECT_EQ(world.successes.size(), 1u) << (world.failures.empty() ? "" : world.failures[0]);
        } else {
            ASSERT_EQ(world.failures.size(), 1u);
            EXPECT_EQ(nlohmann::json::parse(world.failures[0])["msg"], "timestamp outside the accepted window: sign the header again");
        }
    }
    // The route table belongs to the servers and not to this session.
    Servers::RemoveRoute("POST", freshPath);
}

TEST(SdkTransport, TheServersCheckWithTheirOwnKeyNotTheClientsSettings) {
    Transport world;
    // The client's settings change under it (a wrong build, a broken asset): the servers still hold
    // the key they were given, and the client's signature no longer passes.
    const std::string key = sdk::SDKConfig::Instance()->signKey;
    sdk::SDKConfig::Instance()->signKey = "0000000000000000";
    // The header holds a finished signature, so changing the key has no effect until it is signed
    // again.
    sdk::HeaderUtils::ChangeHeader();
    world.Post(sim::SdkRoutes::EnterSdkPath, "{}");
    ASSERT_TRUE(world.Ended());
    // Put back before the checks that follow: a failing ASSERT leaves the test at once, and the
    // settings object is shared with other tests.
    sdk::SDKConfig::Instance()->signKey = key;
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(world.failures[0])["msg"], "signature mismatch");
}

// The two values go out in the request and come back in the answer, and are then looked for in
// four places: the captured log, the page's texts, the stored lines and the clipboard.
TEST(SdkTransport, AnEmailAndAWalletNumberReachNeitherTheLogNorTheLogPageNorTheClipboard) {
    Transport world;
    auto* device = sim::SdkDeviceService::Install(sim::DeviceScript::Parse("").value()).value().get();
    testsupport::LogCapture log;
    sdk::SDKUIManager::Instance()->ShowView(sdk::SceneType::Log, nullptr);
    auto* page = sdk::JQLog::Instance.Get();
    ASSERT_NE(page, nullptr);
    world.game.Frames(1);
    const std::string email = "ana.lima@example.org";
    const std::string wallet = "081234567890";
    // The servers echo it back, as an account page's answer would.
    world.Set("enter_sdk", {{"email", email}, {"walletNumber", wallet}});
    world.Post(sim::SdkRoutes::EnterSdkPath,
               R"({"data": {"email": ")" + email + R"(", "walletNumber": ")" + wallet + R"(", "amount": 5}})");
    ASSERT_TRUE(world.Ended());
    ASSERT_EQ(world.successes.size(), 1u);
    // Masking belongs to the log alone; the caller needs the real values.
    EXPECT_NE(world.successes[0].find(email), std::string::npos) << "the caller gets the answer as it came";
    // Copied only after the answer is in, so the copy covers the lines of both directions.
    page->OnCopyClick();
    world.game.Step(0.5f);

    std::vector<std::string> seen = log.Lines();
    // A line may have no text object; an empty text then takes its place.
    for (const auto& item : page->logList) seen.push_back(item.text ? item.text->GetText() : std::string());
    for (const auto& line : sdk::FrameConst::logList) seen.push_back(line.message);
    ASSERT_FALSE(device->clipboard.empty());
    seen.insert(seen.end(), device->clipboard.begin(), device->clipboard.end());
    // Guards against an empty success: if nothing were logged, the values would be missing
    // everywhere too. One text must show the masked member, with the space after the colon as in
    // the request's body.
    bool logged = false;
    for (const auto& text : seen) {
        EXPECT_EQ(text.find(email), std::string::npos) << text;
        EXPECT_EQ(text.find(wallet), std::string::npos) << text;
        logged = logged || text.find(R"("walletNumber": "***")") != std::string::npos;
    }
    EXPECT_TRUE(logged) << "the request is still logged, its personal values masked";
    sdk::SDKUIManager::Instance()->DestroyView(sdk::SceneType::Log);
}

// Whatever goes wrong, the caller hears it once. Without a login or a header the request is
// refused before it is sent, which the hit count of 0 confirms; the other rows fail at the server
// or on the way.
TEST(SdkTransport, EveryPostFailureEndsInExactlyOneFailureCall) {
    struct Case {
        const char* name;
        std::optional<sim::Fault> fault;
        bool login, header;
        std::string expected;  // empty: any non-empty text
    };
    const std::vector<Case> cases = {
        {"no login", std::nullopt, false, true, "login info is null"},
        {"no header", std::nullopt, true, false, "login info is null"},
        {"status 500 with a body", sim::Fault::Status(500, std::string("server broke")), true, true, "server broke"},
        {"dropped connection", sim::Fault::DropConnection(), true, true, ""},
        {"time-out", sim::Fault::Delay(3000), true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transport world;
        // Shortened so that the delayed answer comes too late for the request and the time-out
        // still falls within the ten seconds that Ended waits.
        SDKTool::PostTimeoutSeconds = 1;
        if (c.fault) Servers::SetFault("POST", sim::SdkRoutes::EnterSdkPath, *c.fault);
        // Taken away after the session has logged in, since logging in is what filled it.
        if (!c.login) FrameConst::loginInfo.reset();
        if (!c.header) FrameConst::AdHeader.reset();
        world.Post(sim::SdkRoutes::EnterSdkPath, "");
        ASSERT_TRUE(world.Ended());
        // Goes on a little after the first callback, so that a second one for the same request
        // would be caught by the counts below.
        world.game.Step(0.2f);
        EXPECT_TRUE(world.successes.empty());
        ASSERT_EQ(world.failures.size(), 1u);
        if (c.expected.empty()) {
            EXPECT_FALSE(world.failures[0].empty());
        } else {
            EXPECT_EQ(world.failures[0], c.expected);
        }
        if (!c.login || !c.header) {
            EXPECT_EQ(Servers::HitCount("POST", sim::SdkRoutes::EnterSdkPath), 0);
        }
        // The limit is static and would otherwise stay at one second for later tests.
        SDKTool::PostTimeoutSeconds = 20;
    }
}

TEST(SdkTransport, APostWithAnEmptyBodySendsNoBodyButBothHeadersAndArrivesUnchanged) {
    Transport world;
    Servers::Route("POST", "/echo-null", [](const sim::ServerRequest&, sim::Account&) {
        return sim::ServerReply::Text(200, R"({"code":0,"data":{"name":null}})", "application/json");
    });
    world.Post("/echo-null", "");
    ASSERT_TRUE(world.Ended());
    ASSERT_EQ(world.successes.size(), 1u);
    // A post leaves null members as they are, unlike a get, which turns them into empty texts.
    EXPECT_EQ(world.successes[0], R"({"code":0,"data":{"name":null}})");
    const auto requests = Servers::Requests();
    // One request in the list shows that the login itself has asked this server for nothing.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "");
    // The whole header JSON travels as the value of Authorization, and the content type is sent
    // although there is no body.
    EXPECT_EQ(requests[0].Header("Authorization"), *FrameConst::AdHeader);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    Servers::RemoveRoute("POST", "/echo-null");
}

TEST(SdkTransport, GetEscapesItsParametersAndTurnsNullMembersIntoEmptyTexts) {
    Transport world;
    Servers::Route("GET", "/info", [](const sim::ServerRequest& r, sim::Account&) {
        // True only if the value arrives in one piece. Unescaped, its & would end the parameter
        // after "x y" and start another called c.
        if (r.Param("b") == "x y&c=1")
            return sim::ServerReply::Text(200, R"({"code":0,"data":{"name":null,"note":"a:null","list":[null]}})",
                                          "application/json");
        return sim::ServerReply::Envelope(1, "bad parameters");
    });
    // The ordered kind of JSON keeps a before b, so the query can be compared as one text.
    nlohmann::ordered_json params = {{"a", 1}, {"b", "x y&c=1"}};
    world.host->StartCoroutine(SDKTool::SendGetRequest(world.base + "/info", params, world.Success(), world.Failure()));
    ASSERT_TRUE(world.Ended());
    ASSERT_EQ(world.successes.size(), 1u);
    // Only a null that is the value of an object's member is replaced; the word inside a string
    // and the null in the list stay.
    EXPECT_EQ(world.successes[0], R"({"code":0,"data":{"name":"","note":"a:null","list":[null]}})");
    EXPECT_EQ(Servers::Requests().back().query, "a=1&b=x%20y%26c%3D1");
    Servers::RemoveRoute("GET", "/info");

    // Not JSON: passed on as it came; no parameters: the bare address.
    EXPECT_EQ(SDKTool::NullMembersToEmpty("x:null"), "x:null");
    world.successes.clear();
    Servers::Route("GET", "/plain", [](const sim::ServerRequest& r, sim::Account&) {
        // An unfinished object, so the answer cannot be parsed and must come through untouched.
        // The other reply would give away a query that was sent without parameters.
        return sim::ServerReply::Text(200, r.query.empty() ? "{\"v\":null" : "query!", "text/plain");
    });
    world.host->StartCoroutine(SDKTool::SendGetRequest(world.base + "/plain", nullptr, world.Success(), world.Failure()));
    ASSERT_TRUE(world.Ended());
    ASSERT_EQ(world.successes.size(), 1u);
    EXPECT_EQ(world.successes[0], "{\"v\":null");
    Servers::RemoveRoute("GET", "/plain");
}

TEST(SdkTransport, GetFailuresCallTheFailureActionOnce) {
    Transport world;
    FrameConst::loginInfo.reset();
    world.host->StartCoroutine(SDKTool::SendGetRequest(world.base + "/x", nullptr, world.Success(), world.Failure()));
    ASSERT_TRUE(world.Ended());
    // A get words this refusal differently from a post, with logininfo as one word.
    EXPECT_EQ(world.failures, std::vector<std::string>{"logininfo is null"});

    world.failures.clear();
    // A blank login is enough to get past the check, so the next request does reach the server and
    // meets the status 500.
    FrameConst::loginInfo = std::make_shared<sdk::LoginInfo>();
    Servers::SetFault("GET", "/x", sim::Fault::Status(500, std::string("oops")));
    world.host->StartCoroutine(SDKTool::SendGetRequest(world.base + "/x", nullptr, world.Success(), world.Failure()));
    ASSERT_TRUE(world.Ended());
    // Leaves time for a second failure call, which the count would show.
    world.game.Step(0.2f);
    ASSERT_EQ(world.failures.size(), 1u);
    EXPECT_TRUE(world.successes.empty());
}

// The configuration may come as an object or as a text that holds the JSON, and both give the same
// record. An unknown member such as Extra is passed over. A value of the wrong kind fails with its
// path, here Quillet.time, because "soon" is not a number.
TEST(SdkTransport, GetConfigReadsAnObjectOrATextIntoTheRecordAndFailsOnceOnBadAnswers) {
    struct Case {
        const char* name;
        std::optional<nlohmann::json> clientJson;  // the account's configuration
        std::optional<sim::Fault> fault;
        bool succeeds;
        // Empty where the wording does not matter; such a row checks only that there was one
        // failure.
        std::string failure;  // the start of the failure's text, when it matters
    };
    const nlohmann::json quillet = {{"Quillet", {{"url", "https://example.org/q"}, {"time", 3}}}, {"Extra", 1}};
    const std::vector<Case> cases = {
        {"object", quillet, std::nullopt, true, ""},
        {"text holding JSON", nlohmann::json(quillet.dump()), std::nullopt, true, ""},
        {"text that is not JSON", nlohmann::json("{\"Quillet\":"), std::nullopt, false, "data.config: malformed JSON"},
        {"not the record", nlohmann::json{{"Quillet", {{"time", "soon"}}}}, std::nullopt, false, "data.config: Quillet.time"},
        {"not an object", nlohmann::json::array({1}), std::nullopt, false, "data.config: expected an object"},
        {"malformed JSON", std::nullopt, sim::Fault::MalformedJson(), false, ""},
        {"code not 0", std::nullopt, sim::Fault::Status(200, std::string(R"({"code":3,"msg":"closed"})")), false, "closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transport world;
        if (c.clientJson) Servers::GetAccount().With([&](sim::Account::Data& d) { d.values["client_json"] = *c.clientJson; });
        if (c.fault) Servers::SetFault("POST", sim::SdkRoutes::ConfigPath, *c.fault);
        std::vector<sdk::ConfigModel> configs;
        // Starts its request by itself, so no coroutine is started here; the good answer arrives
        // as a parsed record and not as text.
        SDKTool::GetConfig([&](const sdk::ConfigModel& config) { configs.push_back(config); }, world.Failure());
        ASSERT_TRUE(testsupport::StepUntil(world.game, [&] { return !configs.empty() || !world.failures.empty(); }));
        world.game.Step(0.2f);
        // The sum is 1 only if a single outcome came, so success followed by failure would be
        // noticed as well.
        EXPECT_EQ(configs.size() + world.failures.size(), 1u);
        if (c.succeeds) {
            ASSERT_EQ(configs.size(), 1u);
            ASSERT_TRUE(configs[0].Quillet);
            EXPECT_EQ(configs[0].Quillet->url, "https://example.org/q");
            EXPECT_EQ(configs[0].Quillet->time, 3);
            // A section missing from the answer stays unset and is no error.
            EXPECT_FALSE(configs[0].OKSpin);
        } else if (!c.failure.empty()) {
            ASSERT_EQ(world.failures.size(), 1u);
            // Only the beginning is compared, so the parser's own details may follow it.
            EXPECT_EQ(world.failures[0].substr(0, c.failure.size()), c.failure) << world.failures[0];
        }
        const auto requests = Servers::Requests();
        ASSERT_FALSE(requests.empty());
        // The body asks for the same name under which the account's configuration was stored
        // above.
        EXPECT_EQ(requests.back().body, R"({"data": {"gameCode": "client_json"}})");
        // The account is shared by the servers' users, and the next row must not find this row's
        // configuration.
        Servers::GetAccount().Reset();
    }
}

// Of the three list entries the one without a gameCode is left out, and the second Slot replaces
// the first. One entry remains, with lockTimes 4.
TEST(EnterSdkConfig, TwoCallersShareOneRequestDuplicatesKeepTheLastAndFailuresAnswerNull) {
    Transport world;
    auto* manager = sdk::EnterSDKConfigManager::Instance();
    // The manager keeps a fetched configuration, so without this an earlier test's answer could be
    // given with no request made.
    manager->Reset();
    nlohmann::json config = sim::SdkRoutes::DefaultEnterSdk();
    config["gameSceneConfigList"] = nlohmann::json::array(
        {{{"gameCode", "Slot"}, {"lockTimes", 1}}, {{"lockTimes", 9}}, {{"gameCode", "Slot"}, {"lockTimes", 4}}});
    Servers::GetAccount().With([&](sim::Account::Data& d) { d.values["enter_sdk"] = config; });

    // A failed answer first: every queued caller hears null, and the next call asks again.
    Servers::SetFault("POST", sim::SdkRoutes::EnterSdkPath, sim::Fault::Status(200, std::string(R"({"code":5,"msg":"no"})")).Times(1));
    std::vector<const sdk::JQEnterSdkConfig*> answers;
    // Keeps only addresses, which is enough to tell null from a record and to see that both
    // callers were given the same one.
    auto finish = [&](std::shared_ptr<const sdk::JQEnterSdkConfig> c) { answers.push_back(c.get()); };
    manager->GetConfig(finish);
    // Asked while the first request is still under way, so it joins that one instead of sending
    // its own.
    manager->GetConfig(finish);
    ASSERT_TRUE(testsupport::StepUntil(world.game, [&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<const sdk::JQEnterSdkConfig*>{nullptr, nullptr}));
    EXPECT_EQ(Servers::HitCount("POST", sim::SdkRoutes::EnterSdkPath), 1);

    answers.clear();
    manager->GetConfig(finish);
    manager->GetConfig(finish);
    ASSERT_TRUE(testsupport::StepUntil(world.game, [&] { return answers.size() == 2; }));
    world.game.Step(0.2f);
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0], answers[1]);
    // The count goes on from the failed round: one request then and one now, for four callers.
    EXPECT_EQ(Servers::HitCount("POST", sim::SdkRoutes::EnterSdkPath), 2);
    EXPECT_EQ(manager->GetGameSceneConfig("Slot").lockTimes, 4);
    EXPECT_EQ(manager->AdGameCodeConfigs.size(), 1u);

    // Fetched once per run: a later caller is answered at once.
    manager->GetConfig(finish);
    // No frame has run since the call, so the answer came from inside it.
    EXPECT_EQ(answers.size(), 3u);
    manager->Reset();
}

} // namespace
