/*
 * Exercises the simulated coin servers, mostly through the SDK's own bridge and models, so that
 * requests, signatures and reply parsing are covered together. A test writes account values,
 * starts a call, steps the game until its callback fires, and then compares the answer with the
 * account. The last test also calls route handlers directly, to reach bodies the SDK would not
 * send. The account, the request signature and the SDK's coin models are shared state, so calls
 * within a test build on the earlier ones.
 */
#include "engine/core/GameObject.h"
#include "engine/net/ServerHosts.h"
#include "engine/testing/Harness.h"
#include "sdk/bridge/PlatformUtilDefault.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/extends/JQBonusPoolModel.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/CustomCoinModel.h"
#include "sim/servers/CoinRoutes.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/NetWait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sdk::FrameConst;
using sim::CoinRoutes;
using sim::Servers;

// In milliseconds; the bonus pool reports seconds, hence the division by 1000 where the two are
// compared.
constexpr std::int64_t StartMilliseconds = 1709287200000;

// A logged-in SDK host object talking to the stand-in servers, on a fresh account.
struct CoinWorld : testsupport::ServerSession {
    sdk::PlatformUtilDefault bridge;

    CoinWorld() : ServerSession({.scene = "", .utcMilliseconds = StartMilliseconds}) {}
    json Value(const char* key) {
        // A missing key reads as null, which is how a test can tell "never written" from zero.
        return Servers::GetAccount().With([&](sim::Account::Data& d) { return d.values.value(key, json()); });
    }
    // Starts a call that answers once with a text, and waits for the answer.
    std::string Answer(const std::function<void(sdk::StringCallback)>& call) {
        // The callback refers to this local list, which is why the method waits for the answer
        // before it returns.
        std::vector<std::string> answers;
        call([&](const std::string& text) { answers.push_back(text); });
        EXPECT_TRUE(testsupport::StepUntil(game, [&] { return !answers.empty(); }));
        // Two further frames give a wrongly repeated answer the chance to arrive before the count
        // is checked.
        game.Frames(2);
        EXPECT_EQ(answers.size(), 1u);
        // After a timeout the list is empty; the empty text lets the caller's comparison fail
        // without indexing past the end.
        return answers.empty() ? std::string() : answers[0];
    }
    // A template, so that both the models' static functions and lambdas can be passed.
    template <class Call>
    double Amount(Call call) {
        std::vector<double> amounts;
        call([&](double amount) { amounts.push_back(amount); });
        EXPECT_TRUE(testsupport::StepUntil(game, [&] { return !amounts.empty(); }));
        EXPECT_EQ(amounts.size(), 1u);
        // A timeout gives -1, because 0 is a real answer here: an empty balance or a refused take.
        return amounts.empty() ? -1 : amounts[0];
    }
};

// "1|<json>" as its JSON; "0" (or anything else) as null.
std::optional<json> Success(const std::string& answer) {
    // With start position 0, rfind matches at the very beginning or not at all, so it acts as a
    // prefix test.
    if (answer.rfind("1|", 0) != 0) return std::nullopt;
    return json::parse(answer.substr(2));
}

// The gold entry as it looks when the account defines no coin types; both the list and the
// single-type answer are compared with it.
json GoldConfig() {
    return {{"configName", "Gold"}, {"icon", "/static/pictures/icon_coin.png"}, {"sysCode", "gold"},
            {"withdrawAble", 1}, {"convertCoin", 10000.0}};
}

TEST(CoinRoutes, TheBridgesFourCoinCallsAnswerFromTheAccountAndFailOnUnknownCoinTypes) {
    CoinWorld world;
    world.Set("coin_balance", {{"gold", 2500.75}});
    auto& bridge = world.bridge;
    struct Case {
        const char* name;
        std::function<void(sdk::StringCallback)> call;
        // Covers coin types that are not configured, including an empty one.
        std::optional<json> expected;  // null: the call answers "0"
    };
    // Configured, but without a balance in this test: asking for it succeeds with zeros, unlike
    // the unknown "silver".
    const json gem = {{"configName", "Gem"}, {"icon", ""}, {"sysCode", "gem"}, {"withdrawAble", 0}, {"convertCoin", 100.0}};
    // The balance text drops the fraction, 2500.75 becoming "2500", while the number keeps it. The
    // code "c 1" contains a space, which must survive the round trip. "GOLD" fails because codes
    // are matched with their case.
    const std::vector<Case> cases = {
        {"config list", [&](auto cb) { bridge.GetCoinConfigList(cb); }, json::array({GoldConfig(), gem})},
        {"user coin", [&](auto cb) { bridge.GetUserCoinInfo("gold", cb); },
         json{{"coin", 2500.75}, {"sysCode", "gold"}, {"totalAdd", 2500.75}, {"convertCoin", 10000.0}, {"balance", "2500"}}},
        {"user coin, none yet", [&](auto cb) { bridge.GetUserCoinInfo("gem", cb); },
         json{{"coin", 0.0}, {"sysCode", "gem"}, {"totalAdd", 0.0}, {"convertCoin", 100.0}, {"balance", "0"}}},
        {"coin of a code", [&](auto cb) { bridge.GetUserCoinInfoSysCode("gold", "c 1", cb); },
         json{{"sysCode", "gold"}, {"coinCode", "c 1"}, {"coin", 2500.75}}},
        {"coin type", [&](auto cb) { bridge.GenerateCoinSysCode("gold", cb); }, GoldConfig()},
        {"user coin, unknown", [&](auto cb) { bridge.GetUserCoinInfo("silver", cb); }, std::nullopt},
        {"user coin, empty", [&](auto cb) { bridge.GetUserCoinInfo("", cb); }, std::nullopt},
        {"coin of a code, unknown", [&](auto cb) { bridge.GetUserCoinInfoSysCode("silver", "c", cb); }, std::nullopt},
        {"coin type, unknown", [&](auto cb) { bridge.GenerateCoinSysCode("GOLD", cb); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answer = world.Answer(c.call);
        if (c.expected) {
            EXPECT_EQ(Success(answer), c.expected) << answer;
        } else {
            // Compared as plain text, since Success would turn any other failure text into null as
            // well.
            EXPECT_EQ(answer, "0");
        }
    }
    // The list served over the wire was the default one, because this account has no list of its
    // own.
    EXPECT_EQ(CoinRoutes::DefaultCoinConfigList(), json::array({GoldConfig(), gem}));
}

TEST(CoinRoutes, AccountValuesReplaceTheCoinTypesAndOverlayTheAnswers) {
    CoinWorld world;
    // This list takes the place of the default coin types as a whole; the entries below are laid
    // over single answers, key by key.
    world.Set("coin_config_list", json::array({{{"sysCode", "silver"}, {"configName", "Silver"}, {"convertCoin", 5}}}));
    // A negative balance is passed on as it is, not raised to zero.
    world.Set("coin_balance", {{"silver", -3}});
    // "balance" replaces the computed text and "extra" is added, while the remaining keys of the
    // answer stay as computed.
    world.Set("coin_user_info", {{"silver", {{"balance", "lots"}, {"extra", true}}}});
    // Even the coin amount can be overlaid, and with a value of another type.
    world.Set("coin_generate", {{"silver", {{"coin", "text"}}}});
    auto& bridge = world.bridge;
    EXPECT_EQ(Success(world.Answer([&](auto cb) { bridge.GetCoinConfigList(cb); })),
              json::array({{{"sysCode", "silver"}, {"configName", "Silver"}, {"convertCoin", 5}}}));
    EXPECT_EQ(Success(world.Answer([&](auto cb) { bridge.GetUserCoinInfo("silver", cb); })),
              (json{{"coin", -3}, {"sysCode", "silver"}, {"totalAdd", -3}, {"convertCoin", 5}, {"balance", "lots"}, {"extra", true}}));
    EXPECT_EQ(Success(world.Answer([&](auto cb) { bridge.GetUserCoinInfoSysCode("silver", "", cb); })),
              (json{{"sysCode", "silver"}, {"coinCode", ""}, {"coin", "text"}}));
    EXPECT_EQ(world.Answer([&](auto cb) { bridge.GetUserCoinInfo("gold", cb); }), "0") << "gold is no longer configured";
}

TEST(CoinRoutes, TakesAddToTheCustomCoinBalanceThatTheTotalReports) {
    CoinWorld world;
    // A fresh account has no stored custom coin and reports 0. This reply also brings the show
    // rate checked next.
    EXPECT_EQ(world.Amount(sdk::CustomCoinModel::ReqTotalCoin), 0);
    EXPECT_EQ(sdk::JQCurrencyMallModel::GameCoinShowRate(), 1);
    // At a show rate of 1 the amount handed to the callback equals the amount stored.
    EXPECT_EQ(world.Amount(sdk::CustomCoinModel::ReqAddCoin), CoinRoutes::TakeAmount);
    EXPECT_EQ(world.Amount(sdk::CustomCoinModel::ReqAddCoin), CoinRoutes::TakeAmount);
    EXPECT_EQ(world.Value("custom_coin"), 2 * CoinRoutes::TakeAmount);
    EXPECT_EQ(world.Amount(sdk::CustomCoinModel::ReqTotalCoin), 2 * CoinRoutes::TakeAmount);

    // The rate the servers report is the show rate the grant is multiplied by.
    world.Set("custom_coin", 5.5);
    world.Set("custom_coin_display_rate", 100);
    world.Set("custom_coin_take_amount", 2);
    // The total has to be asked for again after the account changes, because its reply is what
    // carries the new rate to the model.
    EXPECT_EQ(world.Amount(sdk::CustomCoinModel::ReqTotalCoin), 5.5);
    EXPECT_EQ(sdk::JQCurrencyMallModel::GameCoinShowRate(), 100);
    // The account grants 2, and the caller hears 2 x 100 = 200.
    EXPECT_EQ(world.Amount(sdk::CustomCoinModel::ReqAddCoin), 200);
    // The model's balance grows by the unmultiplied grant: 5.5 + 2 = 7.5.
    EXPECT_EQ(sdk::JQCurrencyMallModel::GameCoin(), 7.5);

    // A stored balance that is no number cannot be added to: refused, and left as it was.
    world.Set("custom_coin", "many");
    // The refusal reaches this callback as 0, so the stored value is checked too.
    EXPECT_EQ(world.Amount(sdk::CustomCoinModel::ReqAddCoin), 0);
    EXPECT_EQ(world.Value("custom_coin"), "many");
}

TEST(CoinRoutes, TheBonusPoolInformationCarriesTheServersClockAndTheAccountsOverrides) {
    CoinWorld world;
    // Sends one request and waits for whichever of the two callbacks comes first, so a failure
    // ends the wait at once.
    auto request = [&] {
        std::optional<sdk::JQAdRebateCoinInfo> info;
        std::optional<std::string> failure;
        sdk::JQBonusPoolModel::Instance()->ReqConfig([&](const sdk::JQAdRebateCoinInfo& i) { info = i; },
                                                     [&](const std::string& why) { failure = why; });
        EXPECT_TRUE(testsupport::StepUntil(world.game, [&] { return info || failure; }));
        // The message is evaluated only when the expectation fails, and then there is a failure
        // text to dereference.
        EXPECT_FALSE(failure) << *failure;
        // After a failed request a default object is returned, so the remaining checks can still
        // run.
        return info.value_or(sdk::JQAdRebateCoinInfo{});
    };
    const auto fresh = request();
    EXPECT_GE(fresh.curTime, StartMilliseconds / 1000);
    // Waiting for the reply steps the game clock, so the time may have moved on a little; a minute
    // is the allowance.
    EXPECT_LT(fresh.curTime, StartMilliseconds / 1000 + 60) << "the servers' clock is the program's clock";
    EXPECT_EQ(fresh.rate, 10000);
    EXPECT_EQ(fresh.maxAmminAmountount, 50);
    EXPECT_EQ(fresh.take, 0);
    const auto requests = Servers::Requests();
    ASSERT_FALSE(requests.empty());
    // The latest entry in the servers' log shows that the model used GET, unlike the POST routes
    // in this file.
    EXPECT_EQ(requests.back().method, "GET");
    EXPECT_EQ(requests.back().path, CoinRoutes::AdRebateCoinInfoPath);

    // An override wins even over the time, which is otherwise taken from the clock: 86400 comes
    // back unchanged. Keys not named here keep their earlier values, as the last check shows for
    // yesterdayBonus.
    world.Set("ad_rebate_coin_info", {{"take", 1}, {"todayBonus", 7.5}, {"curTime", 86400}, {"isLocalZone", 1}});
    const auto changed = request();
    EXPECT_EQ(changed.take, 1);
    EXPECT_EQ(changed.todayBonus, 7.5);
    EXPECT_EQ(changed.curTime, 86400);
    EXPECT_EQ(changed.isLocalZone, 1);
    EXPECT_EQ(changed.yesterdayBonus, fresh.yesterdayBonus);
}

TEST(CoinRoutes, UnsignedRequestsAndMalformedBodiesAreRefusedWithoutAnException) {
    CoinWorld world;
    // A copy, because the shared header is overwritten further down.
    const std::string signature = *FrameConst::AdHeader;
    struct Case {
        const char* method;
        const char* path;
        std::string body;
        bool signedRequest;
        int status, code;
    };
    // A missing signature gives 401 both as HTTP status and as envelope code. Once signed, a bad
    // request still has HTTP status 200, and the envelope tells what went wrong: 400 for a body of
    // the wrong shape, 404 for an unknown coin type. An empty object or null data is fine where no
    // coin type is needed.
    const std::vector<Case> cases = {
        {"POST", CoinRoutes::CoinConfigListPath, "", false, 401, 401},
        {"POST", CoinRoutes::UserCoinInfoPath, R"({"data":{"sysCode":"gold"}})", false, 401, 401},
        {"POST", CoinRoutes::GenerateCoinPath, "", false, 401, 401},
        {"POST", CoinRoutes::CoinConfigPath, "", false, 401, 401},
        {"POST", CoinRoutes::CustomCoinPath, "", false, 401, 401},
        {"POST", CoinRoutes::CustomCoinTakePath, "", false, 401, 401},
        {"GET", CoinRoutes::AdRebateCoinInfoPath, "", false, 401, 401},
        {"POST", CoinRoutes::CoinConfigListPath, "not json", true, 200, 400},
        {"POST", CoinRoutes::CustomCoinPath, "[1]", true, 200, 400},
        {"POST", CoinRoutes::CustomCoinTakePath, R"({"data":5})", true, 200, 400},
        {"POST", CoinRoutes::UserCoinInfoPath, "", true, 200, 400},
        {"POST", CoinRoutes::UserCoinInfoPath, R"({"data":{"sysCode":7}})", true, 200, 400},
        {"POST", CoinRoutes::CoinConfigPath, R"({"data":{"sysCode":null}})", true, 200, 400},
        {"POST", CoinRoutes::GenerateCoinPath, R"({"data":{"sysCode":"gold","coinCode":3}})", true, 200, 400},
        {"POST", CoinRoutes::GenerateCoinPath, R"({"data":{"sysCode":"silver"}})", true, 200, 404},
        {"POST", CoinRoutes::CoinConfigListPath, "{}", true, 200, 0},
        {"POST", CoinRoutes::CustomCoinPath, R"({"data":null})", true, 200, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        // Calling the handler without a server in between means that an exception from it would
        // surface in this test.
        auto handler = sim::RouteTable::Find(c.method, c.path);
        ASSERT_TRUE(handler);
        sim::ServerRequest request;
        request.method = c.method;
        request.path = c.path;
        request.body = c.body;
        if (c.signedRequest) request.headers.emplace_back("Authorization", signature);
        const sim::ServerReply reply = handler(request, Servers::GetAccount());
        EXPECT_EQ(reply.status, c.status);
        // Refusals must be JSON envelopes too; parse throws on anything else.
        const json envelope = json::parse(reply.body);
        EXPECT_EQ(envelope["code"], c.code);
        // The message has to be filled in even when the code is 0.
        EXPECT_FALSE(envelope["msg"].get<std::string>().empty());
    }
    EXPECT_EQ(world.Value("custom_coin"), json()) << "a refused take grants nothing";

    // Over the wire: a header without a signature is refused before the route runs.
    FrameConst::AdHeader = R"({"prdId":"7","deviceId":"d 1"})";
    EXPECT_EQ(world.Answer([&](auto cb) { world.bridge.GetUserCoinInfo("gold", cb); }), "0");
    // Counts requests that came over HTTP: the direct handler calls above are not included, and a
    // refused request is.
    EXPECT_EQ(Servers::HitCount("POST", CoinRoutes::UserCoinInfoPath), 1);
}

} // namespace
