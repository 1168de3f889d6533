/*
 * Grants rewards out of the account's stored values: an ad rebate for a named scene or the general
 * case, and a second payment of a scene's last award. A handler settles the scene first, then
 * reads, checks and writes inside one Account::With call, so two requests at once cannot both pass
 * on the same count or mark. Refusals return before the first write and leave the stored values as
 * they were. The two kinds of grant raise different balances, "ad_rebate_coin_info" and
 * "coin_balance".
 */
#include "sim/servers/RewardRoutes.h"

#include "engine/core/Clock.h"
#include "sim/servers/CoinRoutes.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Route.h"
#include "sim/servers/RouteData.h"

#include <cstdint>
#include <string>
#include <variant>

namespace sim {
namespace {

using Json = nlohmann::json;

// The request's non-empty "gameCode", or the refusal.
std::variant<std::string, ServerReply> RequestedScene(const ServerRequest& request) {
    auto data = RequestData(request, RewardRoutes::BadRequestCode);
    if (auto* refused = std::get_if<ServerReply>(&data)) return *refused;
    const Json code = Member(std::get<Json>(data), "gameCode");
    if (!code.is_string() || code.get<std::string>().empty())
        return ServerReply::Envelope(RewardRoutes::BadRequestCode, "gameCode is required");
    return code.get<std::string>();
}

// Whole UTC days since 1970, so the daily limits turn over at UTC midnight: 86399 seconds give day
// 0 and 86400 give day 1.
std::int64_t Today() { return engine::Clock::UtcNowSeconds() / 86400; }

// One grant of the scene's rebate, read, checked and stored under one hold of the lock.
ServerReply Rebate(const std::string& scene, Account& account) {
    const std::int64_t today = Today();
    const Json fresh = CoinRoutes::DefaultAdRebateCoinInfo();
    return account.With([&](Account::Data& state) {
        // The overlay replaces whole scenes, not members within them: a stored {"christmas":
        // {"addCoin": 80}} loses the default perDay of 5 and is refused below as not numbers.
        const Json rule = Member(Overlaid(RewardRoutes::DefaultAdRebateRules(), Member(state.values, "ad_rebate_rules")), scene);
        if (!rule.is_object())
            return ServerReply::Envelope(RewardRoutes::UnknownSceneCode, "no ad rebate for \"" + scene + "\"");
        const Json addCoin = Member(rule, "addCoin");
        const Json addBonus = Member(rule, "addBonus");
        const Json perDay = Member(rule, "perDay");
        if (!addCoin.is_number() || !(addBonus.is_null() || addBonus.is_number()) || !perDay.is_number_integer())
            return ServerReply::Envelope(RewardRoutes::BadStateCode, "the ad rebate rule of \"" + scene + "\" is not numbers");

        const Json taken = Member(state.values, "ad_rebate_taken");
        // Counts kept for another day are ignored here, which is how the limit resets; the old
        // record stays stored until a grant succeeds.
        Json counts = Member(taken, "day") == Json(today) && Member(taken, "counts").is_object() ? Member(taken, "counts")
                                                                                                 : Json::object();
        const Json count = Member(counts, scene);
        const std::int64_t grants = count.is_number_integer() ? count.get<std::int64_t>() : 0;
        // With a perDay of 5, stored counts of 0 to 4 pass and 5 is refused, so the fifth grant is
        // the last.
        if (grants >= perDay.get<std::int64_t>())
            return ServerReply::Envelope(RewardRoutes::LimitCode, "no ad rebate left today for \"" + scene + "\"");

        Json info = Member(state.values, "ad_rebate_coin_info");
        if (!info.is_object()) info = Json::object();
        // The defaults are laid under the stored members for reading only; info itself gains just
        // the balances changed below, so the other defaults are not copied into the account.
        const Json coin = Member(Overlaid(fresh, info), "coin");
        const Json bonus = Member(Overlaid(fresh, info), "todayBonus");
        if (!coin.is_number() || !bonus.is_number())
            return ServerReply::Envelope(RewardRoutes::BadStateCode, "the coin information is not numbers");

        Json answer = {{"addCoin", addCoin}, {"coin", coin.get<double>() + addCoin.get<double>()}};
        info["coin"] = answer["coin"];
        // Without "addBonus" the answer has neither bonus member and the stored "todayBonus" stays
        // untouched.
        if (!addBonus.is_null()) {
            answer["addBonus"] = addBonus;
            answer["bonus"] = bonus.get<double>() + addBonus.get<double>();
            info["todayBonus"] = answer["bonus"];
        }
        counts[scene] = grants + 1;
        state.values["ad_rebate_coin_info"] = info;
        state.values["ad_rebate_taken"] = {{"day", today}, {"counts", counts}};
        return ServerReply::Ok(answer);
    });
}

ServerReply PostedRebate(const ServerRequest& request, Account& account) {
    auto scene = RequestedScene(request);
    if (auto* refused = std::get_if<ServerReply>(&scene)) return *refused;
    return Rebate(std::get<std::string>(scene), account);
}

// The empty name picks the "" rule, which a POST cannot reach because RequestedScene refuses an
// empty gameCode.
ServerReply GeneralRebate(const ServerRequest&, Account& account) { return Rebate("", account); }

ServerReply Doubles(const ServerRequest& request, Account& account) {
    auto scene = RequestedScene(request);
    if (auto* refused = std::get_if<ServerReply>(&scene)) return *refused;
    const std::string code = std::get<std::string>(scene);
    return account.With([&](Account::Data& state) {
        Json award = Member(Member(state.values, "scene_awards"), code);
        const std::string notDoublable = std::to_string(RewardRoutes::NotDoublableCode);
        // An award without a "doubled" member reads as null here, which is not true, so it still
        // qualifies.
        if (!award.is_object() || Member(award, "doubles") != Json(1) || Member(award, "doubled") == Json(true))
            return ServerReply::Envelope(RewardRoutes::NotDoublableCode, notDoublable);
        const Json amount = Member(award, "amount");
        const Json sysCode = Member(award, "sysCode");
        Json balances = Member(state.values, "coin_balance");
        if (!balances.is_object()) balances = Json::object();
        const Json before = sysCode.is_string() ? Member(balances, sysCode.get<std::string>()) : Json();
        if (!amount.is_number() || !sysCode.is_string() || !(before.is_null() || before.is_number()))
            return ServerReply::Envelope(RewardRoutes::BadStateCode, "the award of \"" + code + "\" cannot be doubled");

        // A sysCode with no balance yet starts from 0: an award of 50 gives 50 there, and 170 on a
        // balance of 120.
        const double after = (before.is_null() ? 0.0 : before.get<double>()) + amount.get<double>();
        balances[sysCode.get<std::string>()] = after;
        state.values["coin_balance"] = balances;
        // The mark is stored under the same hold of the lock as the raised balance, so a repeated
        // request finds it and is refused.
        award["doubled"] = true;
        state.values["scene_awards"][code] = award;

        Json extra = award;
        // The answered award drops the internal mark and says doubles 0, while the stored record
        // keeps its doubles of 1 and relies on "doubled".
        extra.erase("doubled");
        extra["doubles"] = 0;
        return ServerReply::Ok({{"award", extra}, {"userCoin", {{"sysCode", sysCode}, {"coin", after}, {"totalAdd", after}}}});
    });
}

const RouteRegistration postedRebateRoute("POST", RewardRoutes::AdRebatePath, RequestSignature::Fresh(&PostedRebate));
const RouteRegistration generalRebateRoute("GET", RewardRoutes::AdRebatePath, RequestSignature::Fresh(&GeneralRebate));
const RouteRegistration doublesRoute("POST", RewardRoutes::DoublesPath, RequestSignature::Signed(&Doubles));

}  // namespace

Json RewardRoutes::DefaultAdRebateRules() {
    return {{"christmas", {{"addCoin", 50}, {"perDay", 5}}},
            {"new_lucky_wheel", {{"addCoin", 20}, {"addBonus", 100}, {"perDay", 10}}},
            {"", {{"addCoin", 10}, {"addBonus", 50}, {"perDay", 20}}}};
}

} // namespace sim
