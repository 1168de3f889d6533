/*
 * Serves a daily series of coin chests from the account's JSON values. Both routes read the rules,
 * today's claim count and the coin balance, and build their reply with the same Answer function.
 * Start only reports the state, while Finished also checks the daily limit and writes the new
 * balance, award and count back. No chest position is stored: it follows from the number of claims
 * made today, so preview and claim agree as long as the count and rules are unchanged.
 */
#include "sim/servers/AchievementRoutes.h"

#include "engine/core/Clock.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Route.h"
#include "sim/servers/RouteData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {
namespace {

using Json = nlohmann::json;

// As filled by ReadRules, scores has at least one entry and none is negative; Answer relies on the
// first, because it divides by the size.
struct Rules {
    std::vector<std::int64_t> scores;
    std::string sysCode;
    std::int64_t perDay = 0;
    std::int64_t doubles = 0;
};

// The account's rules over the defaults, or none when they are not what they must be.
std::optional<Rules> ReadRules(const Json& values) {
    const Json rules = Overlaid(AchievementRoutes::DefaultRules(), Member(values, "achievement_rules"));
    const Json scores = Member(rules, "scores");
    const Json sysCode = Member(rules, "sysCode");
    const Json perDay = Member(rules, "perDay");
    const Json doubles = Member(rules, "doubles");
    // Types are checked before the get calls below, which would otherwise throw on a mismatch. One
    // bad score further down also rejects the whole set.
    if (!scores.is_array() || scores.empty() || !sysCode.is_string() || !perDay.is_number_integer() ||
        !doubles.is_number_integer())
        return std::nullopt;
    Rules out{{}, sysCode.get<std::string>(), perDay.get<std::int64_t>(), doubles.get<std::int64_t>()};
    for (const Json& score : scores) {
        if (!score.is_number_integer() || score.get<std::int64_t>() < 0) return std::nullopt;
        out.scores.push_back(score.get<std::int64_t>());
    }
    return out;
}

// Whole days since 1970 in UTC: second 86399 is still day 0 and second 86400 is day 1, so the
// count starts over at midnight UTC.
std::int64_t Today() { return engine::Clock::UtcNowSeconds() / 86400; }

// Claims made today.
std::int64_t TakenToday(const Json& values) {
    const Json taken = Member(values, "achievement_taken");
    const Json count = Member(taken, "count");
    // A count stored under another day reads as 0, so nothing has to clear it when the day
    // changes.
    return Member(taken, "day") == Json(Today()) && count.is_number_integer() ? count.get<std::int64_t>() : 0;
}

double Balance(const Json& values, const std::string& sysCode) {
    const Json coin = Member(Member(values, "coin_balance"), sysCode);
    return coin.is_number() ? coin.get<double>() : 0.0;
}

// The answer around the chest after `taken` claims today.
Json Answer(const Rules& rules, std::int64_t taken, double balance) {
    // The chests repeat once all are paid. With the default four scores and 5 claims taken, 5 % 4
    // gives index 1: 50 coins under the id "achievement_2".
    const std::int64_t amount = rules.scores[static_cast<std::size_t>(taken) % rules.scores.size()];
    return {{"award", {{"id", "achievement_" + std::to_string(taken % static_cast<std::int64_t>(rules.scores.size()) + 1)},
                       {"sysCode", rules.sysCode},
                       {"amount", amount},
                       {"doubles", rules.doubles}}},
            {"userCoin", {{"sysCode", rules.sysCode}, {"coin", balance}, {"totalAdd", balance}}},
            {"ads", {{"levelMax", rules.perDay}, {"levelMaxPerRound", 1}, {"currentLevel", taken}, {"video", 1},
                     {"interstitial", 0}}},
            {"config", {{"scores", rules.scores}}}};
}

ServerReply Start(const ServerRequest&, Account& account) {
    const Json values = Values(account);
    const auto rules = ReadRules(values);
    if (!rules) return ServerReply::Envelope(AchievementRoutes::BadStateCode, "the achievement rules are not numbers");
    // There is no limit check here: after the eighth claim under the default rules, this still
    // answers, with currentLevel equal to levelMax.
    return ServerReply::Ok(Answer(*rules, TakenToday(values), Balance(values, rules->sysCode)));
}

// One claim, read, checked and stored under one hold of the lock.
ServerReply Finished(const ServerRequest&, Account& account) {
    // The body works on state alone. Calling the account from inside would lock its mutex a second
    // time.
    return account.With([](Account::Data& state) {
        const auto rules = ReadRules(state.values);
        if (!rules) return ServerReply::Envelope(AchievementRoutes::BadStateCode, "the achievement rules are not numbers");
        const std::int64_t taken = TakenToday(state.values);
        if (taken >= rules->perDay)
            return ServerReply::Envelope(AchievementRoutes::LimitCode, "no achievement chest left today");
        // Built with the count before this claim, so it names the chest being paid; the balance
        // and level in it are replaced below with those after the claim.
        Json answer = Answer(*rules, taken, Balance(state.values, rules->sysCode));
        const double after = Balance(state.values, rules->sysCode) + answer["award"]["amount"].get<double>();
        // Indexing a number or string by key would throw, so anything but an object is replaced.
        // An existing object keeps its balances for other codes.
        if (!state.values["coin_balance"].is_object()) state.values["coin_balance"] = Json::object();
        state.values["coin_balance"][rules->sysCode] = after;
        if (!state.values["scene_awards"].is_object()) state.values["scene_awards"] = Json::object();
        state.values["scene_awards"]["Achievement"] = answer["award"];
        // Day and count are written together, so the first claim of a new day replaces the old
        // record with a count of 1.
        state.values["achievement_taken"] = {{"day", Today()}, {"count", taken + 1}};
        answer["userCoin"] = {{"sysCode", rules->sysCode}, {"coin", after}, {"totalAdd", after}};
        answer["ads"]["currentLevel"] = taken + 1;
        return ServerReply::Ok(answer);
    });
}

// Both objects are constructed during static initialisation, so no function here has to be called
// to set up the routes.
const RouteRegistration startRoute("POST", AchievementRoutes::StartPath, RequestSignature::Signed(&Start));
const RouteRegistration finishedRoute("POST", AchievementRoutes::FinishedPath, RequestSignature::Fresh(&Finished));

}  // namespace

// With these values a full day's 8 claims go through the four scores twice and pay 740 coins.
Json AchievementRoutes::DefaultRules() {
    return {{"scores", {20, 50, 100, 200}}, {"sysCode", "gold"}, {"perDay", 8}, {"doubles", 1}};
}

} // namespace sim
