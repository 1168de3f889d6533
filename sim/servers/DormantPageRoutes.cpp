/*
 * Serves two daily reward scenes, a seven-day sign-in calendar and a lucky wheel, each with a
 * start route that only shows the state and a finished route that grants an award. A request first
 * has to name its scene in gameCode; the handler then does its work under the account's lock, so
 * two finished requests at once cannot both use the same day or spin. Both finished routes pay
 * through Grant and record the day only after it succeeds. Start routes are registered through
 * Signed, the finished ones through Fresh.
 */
#include "sim/servers/DormantPageRoutes.h"

#include "engine/core/Clock.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Route.h"
#include "sim/servers/RouteData.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>

namespace sim {
namespace {

using Json = nlohmann::json;
using Routes = DormantPageRoutes;

constexpr int WeekDays = 7;

std::int64_t Today() { return engine::Clock::UtcNowSeconds() / 86400; }

// Refuses a request that does not name `scene`; whatever else it carries is not read.
std::optional<ServerReply> Refused(const ServerRequest& request, const char* scene) {
    // A body that cannot be read is refused by RequestData itself. An empty result means the
    // handler may go on.
    auto data = RequestData(request, Routes::BadRequestCode);
    if (auto* refused = std::get_if<ServerReply>(&data)) return *refused;
    if (Member(std::get<Json>(data), "gameCode") != Json(scene))
        return ServerReply::Envelope(Routes::BadRequestCode, std::string("gameCode must be \"") + scene + "\"");
    return std::nullopt;
}

// Grant reads sysCode and amount without checking them, so every award must pass this test first;
// ReadCalendar and ReadSectors see to that.
bool IsAward(const Json& award) {
    return award.is_object() && Member(award, "sysCode").is_string() && Member(award, "amount").is_number();
}

// Adds the award to the balance of its currency and keeps it as the scene's last award; the
// `userCoin` of the answer.
std::optional<Json> Grant(Account::Data& state, const std::string& gameCode, const Json& award) {
    // The balance lives in "coin_balance", the same value the coin routes answer from, so a win
    // shows up there at once. With 5 gold stored, an award of 10 gold writes 15 and returns 15 as
    // both "coin" and "totalAdd".
    const std::string sysCode = award["sysCode"].get<std::string>();
    Json balances = Member(state.values, "coin_balance");
    if (!balances.is_object()) balances = Json::object();
    const Json before = Member(balances, sysCode);
    // Returns before anything is written, so the caller can refuse without undoing a half-made
    // grant.
    if (!(before.is_null() || before.is_number())) return std::nullopt;
    const double after = (before.is_null() ? 0.0 : before.get<double>()) + award["amount"].get<double>();
    balances[sysCode] = after;
    state.values["coin_balance"] = balances;
    if (!state.values["scene_awards"].is_object()) state.values["scene_awards"] = Json::object();
    state.values["scene_awards"][gameCode] = award;
    return Json{{"sysCode", sysCode}, {"coin", after}, {"totalAdd", after}};
}

// ---- sign-in ----

struct Calendar {
    Json awards;
    // Index into awards, from 0 to 6: the day signed today if checkedToday is 1, otherwise the day
    // that can be signed next.
    int currentDay = 0;
    int checkedToday = 0;
};

// Today's place in the week, or the refusal of a state that is not what these routes keep.
std::variant<Calendar, ServerReply> ReadCalendar(const Account::Data& state) {
    Calendar calendar;
    const Json awards = Member(state.values, "checkin_awards");
    calendar.awards = awards.is_null() ? Routes::DefaultCheckinAwards() : awards;
    // The conditional in the loop below swaps in an empty array when the shape is wrong, so awards
    // are examined only in a list of seven.
    bool usable = calendar.awards.is_array() && calendar.awards.size() == WeekDays;
    for (const Json& award : usable ? calendar.awards : Json::array()) usable = usable && IsAward(award);
    if (!usable) return ServerReply::Envelope(Routes::BadStateCode, "the sign-in awards are not seven awards");

    const Json kept = Member(state.values, "checkin_state");
    if (kept.is_null()) return calendar;
    const Json day = Member(kept, "day"), signedDays = Member(kept, "signed");
    // The range of 1 to 7 keeps currentDay a valid index into the seven awards.
    if (!day.is_number_integer() || !signedDays.is_number_integer() || signedDays.get<int>() < 1 ||
        signedDays.get<int>() > WeekDays)
        return ServerReply::Envelope(Routes::BadStateCode, "the sign-in state is not a day and a count");
    const std::int64_t today = Today();
    // The stored count is one-based, the index zero-based. With 3 days signed, a last sign-in
    // today gives index 2 and checkedToday 1; one yesterday gives index 3, the fourth award. After
    // a gap, or after a full week signed yesterday, neither branch applies and the week starts
    // over at index 0.
    if (day.get<std::int64_t>() == today) {
        calendar.currentDay = signedDays.get<int>() - 1;
        calendar.checkedToday = 1;
    } else if (day.get<std::int64_t>() == today - 1 && signedDays.get<int>() < WeekDays) {
        calendar.currentDay = signedDays.get<int>();
    }
    return calendar;
}

// The defaults give the start answer an empty award and userCoin, so both sign-in routes answer
// with the same members.
Json CalendarAnswer(const Calendar& calendar, Json award = Json::object(), Json userCoin = Json::object()) {
    return {{"award", std::move(award)},
            {"userCoin", std::move(userCoin)},
            {"config", {{"currentDay", calendar.currentDay}, {"checkedToday", calendar.checkedToday}, {"awards", calendar.awards}}}};
}

ServerReply CheckinStart(const ServerRequest& request, Account& account) {
    if (auto refused = Refused(request, "Checkin")) return *refused;
    return account.With([&](Account::Data& state) {
        auto calendar = ReadCalendar(state);
        if (auto* refused = std::get_if<ServerReply>(&calendar)) return *refused;
        return ServerReply::Ok(CalendarAnswer(std::get<Calendar>(calendar)));
    });
}

ServerReply CheckinFinished(const ServerRequest& request, Account& account) {
    if (auto refused = Refused(request, "Checkin")) return *refused;
    return account.With([&](Account::Data& state) {
        auto read = ReadCalendar(state);
        if (auto* refused = std::get_if<ServerReply>(&read)) return *refused;
        Calendar calendar = std::get<Calendar>(read);
        if (calendar.checkedToday == 1) return ServerReply::Envelope(Routes::LimitCode, "signed in today already");
        const Json award = calendar.awards[calendar.currentDay];
        auto userCoin = Grant(state, "Checkin", award);
        if (!userCoin) return ServerReply::Envelope(Routes::BadStateCode, "the balance is not a number");
        // Stored only after the grant, so a failed one does not use up the day. currentDay itself
        // stays put: a later start reads signed - 1 and shows the same day as this answer.
        state.values["checkin_state"] = {{"day", Today()}, {"signed", calendar.currentDay + 1}};
        calendar.checkedToday = 1;
        return ServerReply::Ok(CalendarAnswer(calendar, award, *userCoin));
    });
}

// ---- lucky wheel ----

// The sectors, or the refusal of sectors that are not awards with ids and weights.
std::variant<Json, ServerReply> ReadSectors(const Account::Data& state) {
    const Json kept = Member(state.values, "lucky_wheel_awards");
    const Json sectors = kept.is_null() ? Routes::DefaultLuckyWheelAwards() : kept;
    // An empty list is refused because Draw subtracts 1 from the size and the winner is looked up
    // by index. A sector may leave out its weight, which Draw then counts as 1.
    bool usable = sectors.is_array() && !sectors.empty();
    for (const Json& sector : usable ? sectors : Json::array()) {
        const Json weight = Member(sector, "weight");
        usable = usable && IsAward(sector) && Member(sector, "id").is_string() &&
                 (weight.is_null() || (weight.is_number() && weight.get<double>() >= 0));
    }
    if (!usable) return ServerReply::Envelope(Routes::BadStateCode, "the wheel's sectors are not awards");
    return sectors;
}

// The sectors as the client sees them: without their weights.
Json Shown(Json sectors) {
    // Works on its own copy, so the caller's sectors keep their weights.
    for (Json& sector : sectors) sector.erase("weight");
    return sectors;
}

Json Answer(const Json& sectors, Json award = Json::object(), Json userCoin = Json::object()) {
    return {{"award", std::move(award)}, {"userCoin", std::move(userCoin)}, {"config", {{"awards", Shown(sectors)}}}};
}

// Picks an index with a chance proportional to its weight by subtracting weights from a random
// point until it drops below 0. The default weights add up to 114: a point of 60 becomes 30, then
// 5, then -5, so index 2 wins. If all weights are 0, each sector is equally likely. The engine is
// per thread, so concurrent draws share no state.
std::size_t Draw(const Json& sectors) {
    static thread_local std::mt19937 engine{std::random_device{}()};
    double total = 0;
    for (const Json& sector : sectors) total += Member(sector, "weight").is_null() ? 1.0 : sector["weight"].get<double>();
    if (total <= 0) return std::uniform_int_distribution<std::size_t>(0, sectors.size() - 1)(engine);
    double point = std::uniform_real_distribution<double>(0, total)(engine);
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        point -= Member(sectors[i], "weight").is_null() ? 1.0 : sectors[i]["weight"].get<double>();
        // Strictly below 0, so a sector of weight 0 is passed over. The return after the loop
        // catches a point that rounding leaves at 0 or above.
        if (point < 0) return i;
    }
    return sectors.size() - 1;
}

ServerReply WheelStart(const ServerRequest& request, Account& account) {
    if (auto refused = Refused(request, "LuckyWheel")) return *refused;
    return account.With([&](Account::Data& state) {
        auto sectors = ReadSectors(state);
        if (auto* refused = std::get_if<ServerReply>(&sectors)) return *refused;
        return ServerReply::Ok(Answer(std::get<Json>(sectors)));
    });
}

ServerReply WheelFinished(const ServerRequest& request, Account& account) {
    if (auto refused = Refused(request, "LuckyWheel")) return *refused;
    const std::int64_t today = Today();
    return account.With([&](Account::Data& state) {
        auto read = ReadSectors(state);
        if (auto* refused = std::get_if<ServerReply>(&read)) return *refused;
        const Json sectors = std::get<Json>(read);
        const Json perDay = Member(Member(state.values, "lucky_wheel_rules"), "perDay");
        if (!(perDay.is_null() || perDay.is_number_integer()))
            return ServerReply::Envelope(Routes::BadStateCode, "the wheel's rules are not numbers");
        const std::int64_t limit = perDay.is_null() ? Routes::DefaultSpinsPerDay : perDay.get<std::int64_t>();
        const Json taken = Member(state.values, "lucky_wheel_taken");
        // A count kept for another day is ignored, so the spins start again at midnight UTC
        // without a reset.
        const Json count = Member(taken, "day") == Json(today) ? Member(taken, "count") : Json(0);
        const std::int64_t spins = count.is_number_integer() ? count.get<std::int64_t>() : 0;
        if (spins >= limit) return ServerReply::Envelope(Routes::LimitCode, "no spin left today");

        const Json next = Member(state.values, "lucky_wheel_next");
        std::size_t won = Draw(sectors);
        // A stored index within the list overrides the draw; the sign is tested before the
        // unsigned comparison so that a negative index cannot wrap. It counts from 0 while the
        // default ids count from 1: a value of 2 wins the sector with id "3".
        if (next.is_number_integer() && next.get<std::int64_t>() >= 0 &&
            next.get<std::uint64_t>() < static_cast<std::uint64_t>(sectors.size()))
            won = next.get<std::size_t>();
        Json award = sectors[won];
        // Removed before the grant, so the weight reaches neither the answer nor the stored scene
        // award.
        award.erase("weight");
        auto userCoin = Grant(state, "LuckyWheel", award);
        if (!userCoin) return ServerReply::Envelope(Routes::BadStateCode, "the balance is not a number");
        // The forced result serves one spin: it is dropped after a successful grant, even if it
        // was out of range, whereas a refused spin keeps it.
        state.values.erase("lucky_wheel_next");
        state.values["lucky_wheel_taken"] = {{"day", today}, {"count", spins + 1}};
        return ServerReply::Ok(Answer(sectors, award, *userCoin));
    });
}

const RouteRegistration checkinStartRoute("POST", Routes::CheckinStartPath, RequestSignature::Signed(&CheckinStart));
const RouteRegistration checkinFinishedRoute("POST", Routes::CheckinFinishedPath, RequestSignature::Fresh(&CheckinFinished));
const RouteRegistration wheelStartRoute("POST", Routes::WheelStartPath, RequestSignature::Signed(&WheelStart));
const RouteRegistration wheelFinishedRoute("POST", Routes::WheelFinishedPath, RequestSignature::Fresh(&WheelFinished));

}  // namespace

// Must give exactly WeekDays entries, or ReadCalendar refuses the state. Six days pay 10 to 60
// gold, and the seventh pays 10 gems.
Json DormantPageRoutes::DefaultCheckinAwards() {
    Json awards = Json::array();
    const double gold[] = {10, 20, 30, 40, 50, 60};
    for (int day = 0; day < 6; ++day)
        awards.push_back({{"id", "day" + std::to_string(day + 1)}, {"sysCode", "gold"}, {"amount", gold[day]}, {"doubles", 0}});
    awards.push_back({{"id", "day7"}, {"sysCode", "gem"}, {"amount", 10}, {"doubles", 0}});
    return awards;
}

Json DormantPageRoutes::DefaultLuckyWheelAwards() {
    struct Sector { const char* sysCode; double amount; double weight; };
    const Sector sectors[] = {{"gold", 10, 30}, {"gold", 20, 25}, {"gem", 1, 10}, {"gold", 50, 15},
                              {"gold", 100, 8}, {"gem", 5, 5},   {"gold", 30, 20}, {"gold", 500, 1}};
    Json awards = Json::array();
    int id = 1;
    // The order matters, since it fixes both the ids "1" to "8" and the indexes that Draw and
    // "lucky_wheel_next" use.
    for (const Sector& s : sectors)
        awards.push_back({{"id", std::to_string(id++)}, {"sysCode", s.sysCode}, {"amount", s.amount}, {"doubles", 1}, {"weight", s.weight}});
    return awards;
}

} // namespace sim
