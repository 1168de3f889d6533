/*
 * Answers the coin routes from the account's values, falling back to built-in defaults where a
 * value is unset. Handlers that concern one coin type go through RequestedCoin, which checks the
 * body, finds the type's configuration and hands on a copy of the account's values, so the rest of
 * the answer comes from that one snapshot. CustomCoinTake is the handler that writes: it checks
 * the stored numbers and the daily limit, then raises the balance, all under one hold of the
 * account's lock.
 */
#include "sim/servers/CoinRoutes.h"

#include "engine/core/Clock.h"
#include "sdk/core/SDKConfig.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/RouteData.h"
#include "sim/servers/Route.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace sim {
namespace {

using Json = nlohmann::json;

// The coins' text as the coin service writes it: whole coins.
std::string BalanceText(const Json& coin) {
    if (coin.is_string()) return coin.get<std::string>();
    if (!coin.is_number()) return coin.dump();
    char text[64];
    // Truncation comes first because "%.0f" alone would round: 12.9 coins must read "12", not
    // "13". The format also keeps large balances out of exponent notation.
    std::snprintf(text, sizeof text, "%.0f", std::trunc(coin.get<double>()));
    return text;
}

std::variant<Json, ServerReply> RequestData(const ServerRequest& request) {
    // The qualification is needed: this one-argument function hides the shared two-argument one of
    // the same name.
    return sim::RequestData(request, CoinRoutes::BadRequestCode);
}

// The coin type a request names, with its sysCode, or the refusal.
struct CoinType {
    std::string sysCode;
    Json config;
    Json values;  // the account's values, read once
};

std::variant<CoinType, ServerReply> RequestedCoin(const ServerRequest& request, Account& account) {
    auto data = RequestData(request);
    if (auto* refused = std::get_if<ServerReply>(&data)) return *refused;
    const Json& fields = std::get<Json>(data);
    const Json sysCode = Member(fields, "sysCode");
    // A null and an empty sysCode get the same "required" answer; a value of another type is told
    // apart below.
    if (sysCode.is_null() || (sysCode.is_string() && sysCode.get<std::string>().empty()))
        return ServerReply::Envelope(CoinRoutes::BadRequestCode, "sysCode is required");
    if (!sysCode.is_string()) return ServerReply::Envelope(CoinRoutes::BadRequestCode, "sysCode is not a text");
    const Json coinCode = Member(fields, "coinCode");
    if (!coinCode.is_null() && !coinCode.is_string())
        return ServerReply::Envelope(CoinRoutes::BadRequestCode, "coinCode is not a text");

    CoinType coin{sysCode.get<std::string>(), nullptr, Values(account)};
    // A stored array replaces the defaults completely, so an empty one makes each sysCode unknown,
    // while a stored value that is not an array is ignored. If two entries share a sysCode, the
    // first one is used.
    Json list = Member(coin.values, "coin_config_list");
    if (!list.is_array()) list = CoinRoutes::DefaultCoinConfigList();
    for (const Json& entry : list)
        if (Member(entry, "sysCode") == sysCode) {
            coin.config = entry;
            return coin;
        }
    return ServerReply::Envelope(CoinRoutes::UnknownCoinCode, "unknown sysCode \"" + coin.sysCode + "\"");
}

// A type without a stored balance has 0.0 coins. A stored value of another type passes through
// unchanged, which is why BalanceText copes with texts and other values.
Json Balance(const CoinType& coin) {
    Json balance = Member(Member(coin.values, "coin_balance"), coin.sysCode);
    return balance.is_null() ? Json(0.0) : balance;
}

ServerReply CoinConfigList(const ServerRequest& request, Account& account) {
    auto data = RequestData(request);
    if (auto* refused = std::get_if<ServerReply>(&data)) return *refused;
    Json list = Member(Values(account), "coin_config_list");
    if (!list.is_array()) list = CoinRoutes::DefaultCoinConfigList();
    return ServerReply::Ok({{"configList", list}});
}

ServerReply UserCoinInfo(const ServerRequest& request, Account& account) {
    auto found = RequestedCoin(request, account);
    if (auto* refused = std::get_if<ServerReply>(&found)) return *refused;
    const CoinType& coin = std::get<CoinType>(found);
    const Json balance = Balance(coin);
    const Json convert = Member(coin.config, "convertCoin");
    // The balance appears three times: as stored in "coin" and "totalAdd", and as whole-coin text
    // in "balance". A stored 12.5 gives 12.5, 12.5 and "12". The account's own members are laid
    // over last, so they win over these.
    Json userCoin = {{"coin", balance},
                     {"sysCode", coin.sysCode},
                     {"totalAdd", balance},
                     {"convertCoin", convert.is_null() ? Json(0.0) : convert},
                     {"balance", BalanceText(balance)}};
    userCoin = Overlaid(std::move(userCoin), Member(Member(coin.values, "coin_user_info"), coin.sysCode));
    return ServerReply::Ok({{"userCoin", userCoin}});
}

// Grants nothing: the answer carries the current balance, and the account is not written. The body
// is read a second time for coinCode, and std::get cannot throw there because RequestedCoin has
// already accepted the same request.
ServerReply GenerateCoin(const ServerRequest& request, Account& account) {
    auto found = RequestedCoin(request, account);
    if (auto* refused = std::get_if<ServerReply>(&found)) return *refused;
    const CoinType& coin = std::get<CoinType>(found);
    // RequestedCoin has checked the body and the coinCode's type.
    const Json code = Member(std::get<Json>(RequestData(request)), "coinCode");
    Json answer = {{"sysCode", coin.sysCode}, {"coinCode", code.is_null() ? Json("") : code}, {"coin", Balance(coin)}};
    return ServerReply::Ok(Overlaid(std::move(answer), Member(Member(coin.values, "coin_generate"), coin.sysCode)));
}

ServerReply CoinConfig(const ServerRequest& request, Account& account) {
    auto found = RequestedCoin(request, account);
    if (auto* refused = std::get_if<ServerReply>(&found)) return *refused;
    return ServerReply::Ok({{"coinConfig", std::get<CoinType>(found).config}});
}

ServerReply CustomCoin(const ServerRequest& request, Account& account) {
    auto data = RequestData(request);
    if (auto* refused = std::get_if<ServerReply>(&data)) return *refused;
    // Both members are taken from one copy of the values, so a take running at the same time
    // cannot split them.
    const Json values = Values(account);
    const Json coin = Member(values, "custom_coin");
    const Json rate = Member(values, "custom_coin_display_rate");
    return ServerReply::Ok({{"coin", coin.is_null() ? Json(0.0) : coin}, {"displayRate", rate.is_null() ? Json(1) : rate}});
}

ServerReply CustomCoinTake(const ServerRequest& request, Account& account) {
    auto data = RequestData(request);
    if (auto* refused = std::get_if<ServerReply>(&data)) return *refused;
    // Whole days since 1970, so the count starts again at midnight UTC.
    const std::int64_t today = engine::Clock::UtcNowSeconds() / 86400;
    // Read, add and store under one hold of the lock, so that two takes at once both count.
    return account.With([today](Account::Data& state) {
        const Json stored = Member(state.values, "custom_coin");
        const Json amount = Member(state.values, "custom_coin_take_amount");
        const Json perDay = Member(state.values, "custom_coin_takes_per_day");
        // The three type checks and the limit come before the first write, so a refused take
        // changes neither the balance nor the count.
        if (!stored.is_null() && !stored.is_number())
            return ServerReply::Envelope(CoinRoutes::BadStateCode, "the custom-coin balance is not a number");
        if (!amount.is_null() && !amount.is_number())
            return ServerReply::Envelope(CoinRoutes::BadStateCode, "the custom-coin take amount is not a number");
        if (!perDay.is_null() && !perDay.is_number_integer())
            return ServerReply::Envelope(CoinRoutes::BadStateCode, "the custom-coin takes per day are not a whole number");
        // The server's own limit: so many takes a day (UTC), whatever the client asks.
        const Json taken = Member(state.values, "custom_coin_taken");
        // A record of another day counts as 0 takes and is overwritten by the next granted one, so
        // no reset is needed. With the defaults, a fresh account's first take stores a balance of
        // 10 and a count of 1, the tenth stores 100 and 10, and the eleventh finds 10 >= 10 and is
        // refused until the day changes. A limit set to 0 refuses every take.
        const std::int64_t takenToday = Member(taken, "day") == Json(today) && Member(taken, "count").is_number_integer()
                                            ? Member(taken, "count").get<std::int64_t>()
                                            : 0;
        if (takenToday >= (perDay.is_null() ? CoinRoutes::TakesPerDay : perDay.get<std::int64_t>()))
            return ServerReply::Envelope(CoinRoutes::LimitCode, "no custom-coin takes left today");
        const double granted = amount.is_null() ? CoinRoutes::TakeAmount : amount.get<double>();
        const double balance = (stored.is_null() ? 0.0 : stored.get<double>()) + granted;
        state.values["custom_coin"] = balance;
        state.values["custom_coin_taken"] = {{"day", today}, {"count", takenToday + 1}};
        return ServerReply::Ok({{"addCoin", granted}, {"coin", balance}});
    });
}

ServerReply AdRebateCoinInfo(const ServerRequest&, Account& account) {
    return ServerReply::Ok(
        Overlaid(CoinRoutes::DefaultAdRebateCoinInfo(), Member(Values(account), "ad_rebate_coin_info")));
}

const RouteRegistration coinConfigListRoute("POST", CoinRoutes::CoinConfigListPath, RequestSignature::Signed(&CoinConfigList));
const RouteRegistration userCoinInfoRoute("POST", CoinRoutes::UserCoinInfoPath, RequestSignature::Signed(&UserCoinInfo));
const RouteRegistration generateCoinRoute("POST", CoinRoutes::GenerateCoinPath, RequestSignature::Signed(&GenerateCoin));
const RouteRegistration coinConfigRoute("POST", CoinRoutes::CoinConfigPath, RequestSignature::Signed(&CoinConfig));
const RouteRegistration customCoinRoute("POST", CoinRoutes::CustomCoinPath, RequestSignature::Signed(&CustomCoin));
const RouteRegistration customCoinTakeRoute("POST", CoinRoutes::CustomCoinTakePath, RequestSignature::Signed(&CustomCoinTake));
const RouteRegistration adRebateRoute("GET", CoinRoutes::AdRebateCoinInfoPath, RequestSignature::Signed(&AdRebateCoinInfo));

}  // namespace

Json CoinRoutes::DefaultCoinConfigList() {
    // Signed routes run only once the configuration has loaded (its key checked the request), so
    // this mostly reads the loaded one; the lock keeps two server threads from loading it together.
    static std::mutex mutex;
    // Copied under the lock so that the list can be built after it is released. If Instance()
    // gives no configuration, this stays empty, the answer is an empty array, and RequestedCoin
    // then refuses each sysCode as unknown.
    std::vector<sdk::CoinCodes> types;
    {
        std::lock_guard lock(mutex);
        if (const sdk::SDKConfig* config = sdk::SDKConfig::Instance()) types = config->currencyConfig;
    }
    Json list = Json::array();
    for (const auto& type : types) {
        // Gold is the cash-convertible coin with a picture among the served files; others are not.
        const bool gold = type.sysCode == "gold";
        // One gold entry thus gets withdrawAble 1 and convertCoin 10000, while a gem entry would
        // get 0, 100 and an empty icon.
        list.push_back({{"configName", type.name},
                        {"icon", gold ? "/static/pictures/icon_coin.png" : ""},
                        {"sysCode", type.sysCode},
                        {"withdrawAble", gold ? 1 : 0},
                        {"convertCoin", gold ? 10000.0 : 100.0}});
    }
    return list;
}

// "curTime" is in seconds and read at each call, so the result should not be kept for later
// answers.
Json CoinRoutes::DefaultAdRebateCoinInfo() {
    return {{"coin", 0.0},           {"take", 0},
            {"todayBonus", 1500.0},  {"yesterdayBonus", 3000.0},
            {"minAmount", 0.3},      {"maxAmminAmountount", 50.0},
            {"rate", 10000},         {"curTime", engine::Clock::UtcNowSeconds()},
            {"isLocalZone", 0}};
}

} // namespace sim
