/*
 * Serves the coin take of the new-user envelope, the points mall page and the mall's daily sign-in
 * from values kept in the account. Each handler first looks for a refusal a test has set, then
 * does its reading and writing inside one account.With call, so a check and the write that rests
 * on it belong together. The take raises the points in "ad_rebate_coin_info", and the page reads
 * the same points through the same helper, so a take shows on the next page. The sign-in leaves
 * the day number that the page compares with today.
 */
#include "sim/servers/MallRoutes.h"

#include "engine/core/Clock.h"
#include "sim/servers/CoinRoutes.h"
#include "sim/servers/PayRoutes.h"
#include "sim/servers/RequestSignature.h"
#include "sim/servers/Route.h"
#include "sim/servers/RouteData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sim {
namespace {

using Json = nlohmann::json;

// Only an integer stored under the key forces a refusal; an unset key or a value of another type
// lets the handler go on.
std::optional<ServerReply> Forced(Account& account, const char* key) {
    const Json code = account.With([key](Account::Data& data) { return Member(data.values, key); });
    if (!code.is_number_integer()) return std::nullopt;
    return ServerReply::Envelope(code.get<int>(), std::string("refused (") + key + ")");
}

// The player's points as the bonus pool's coin information holds them.
std::optional<double> Points(const Json& values) {
    // The stored record is laid over the default, so an account that never had coins starts from
    // the default's coin. A coin that is not a number gives nullopt, which both callers answer
    // with BadStateCode.
    const Json coin = Member(Overlaid(CoinRoutes::DefaultAdRebateCoinInfo(), Member(values, "ad_rebate_coin_info")), "coin");
    if (!coin.is_number()) return std::nullopt;
    return coin.get<double>();
}

// The checks run from bad state to wrong envelope type to already taken, and nothing is written
// before all have passed. An account with no envelope of its own gets the default, whose
// rewardType is 1, and so is refused with NotCoinCode.
ServerReply TakeCoin(const ServerRequest&, Account& account) {
    if (auto forced = Forced(account, "new_user_envelope_take_code")) return *forced;
    return account.With([](Account::Data& data) {
        Json envelope = Member(data.values, "new_user_envelope");
        if (envelope.is_null()) envelope = PayRoutes::DefaultNewUserEnvelope();
        const Json type = Member(envelope, "rewardType");
        const Json cash = Member(envelope, "cash");
        const auto points = Points(data.values);
        if (!type.is_number_integer() || !cash.is_number() || !points)
            return ServerReply::Envelope(MallRoutes::BadStateCode, "the envelope or the coin information is not numbers");
        if (type.get<int>() == 1) return ServerReply::Envelope(MallRoutes::NotCoinCode, "not a coin envelope");
        if (Member(data.values, "new_user_envelope_taken") == Json(true))
            return ServerReply::Ok({{"addCoin", 0}, {"coin", *points}});
        // A negative cash pays 0 instead of lowering the balance, yet the envelope still counts as
        // taken.
        const double add = cash.get<double>() > 0 ? cash.get<double>() : 0.0;
        // The stored record is read again without the defaults, so that only "coin" is written and
        // the other defaults are not frozen into the account.
        Json info = Member(data.values, "ad_rebate_coin_info");
        if (!info.is_object()) info = Json::object();
        info["coin"] = *points + add;
        data.values["ad_rebate_coin_info"] = info;
        data.values["new_user_envelope_taken"] = true;
        return ServerReply::Ok({{"addCoin", add}, {"coin", *points + add}});
    });
}

// Integer division drops the time of day: 172799 seconds give day 1, 172800 give day 2.
std::int64_t Today() { return engine::Clock::UtcNowSeconds() / 86400; }

// Changes nothing in the account. Coin, amount and sign are worked out on each call and overwrite
// whatever "points_mall_page" holds for them, so a test has to set the values they come from.
ServerReply PointsMallPage(const ServerRequest&, Account& account) {
    if (auto forced = Forced(account, "points_mall_page_code")) return *forced;
    const std::int64_t today = Today();
    return account.With([today](Account::Data& data) {
        Json page = Overlaid(MallRoutes::DefaultPointsMallPage(), Member(data.values, "points_mall_page"));
        const auto points = Points(data.values);
        const Json rate = Member(page, "rate");
        // The rate is a divisor below, so zero and negative rates are refused here.
        if (!points || !rate.is_number_integer() || rate.get<int>() <= 0)
            return ServerReply::Envelope(MallRoutes::BadStateCode, "the coin information or the rate is not usable");
        page["coin"] = *points;
        // The points are a double, so fractions survive: 2500 points at a rate of 1000 give 2.5.
        page["amount"] = *points / rate.get<int>();
        // Nothing resets the flag at midnight; it turns false because today's number has moved
        // past lastDay.
        page["sign"] = Member(Member(data.values, "points_mall_sign"), "lastDay") == Json(today);
        return ServerReply::Ok(page);
    });
}

// Counts the days signed, not a streak: with day 2 last signed on day number 100, a sign-in on 105
// gives day 3. The count has no upper end here, and the points are left alone.
ServerReply Sign(const ServerRequest&, Account& account) {
    if (auto forced = Forced(account, "points_mall_sign_code")) return *forced;
    const std::int64_t today = Today();
    return account.With([today](Account::Data& data) {
        Json sign = Member(data.values, "points_mall_sign");
        const Json day = Member(sign, "day");
        const int reached = day.is_number_integer() ? day.get<int>() : 0;
        if (Member(sign, "lastDay") == Json(today)) return ServerReply::Ok({{"day", reached}, {"signResult", false}});
        // Day and lastDay are replaced together; lastDay is what makes a second call today stop at
        // the line above.
        data.values["points_mall_sign"] = {{"day", reached + 1}, {"lastDay", today}};
        return ServerReply::Ok({{"day", reached + 1}, {"signResult", true}});
    });
}

const RouteRegistration takeCoinRoute("POST", MallRoutes::TakeCoinPath, RequestSignature::Fresh(&TakeCoin));
const RouteRegistration pageRoute("GET", MallRoutes::PointsMallPagePath, RequestSignature::Signed(&PointsMallPage));
// A GET that changes the account, which is why it is wrapped in Fresh and not in Signed like the
// page.
const RouteRegistration signRoute("GET", MallRoutes::SignPath, RequestSignature::Fresh(&Sign));

} // namespace

Json MallRoutes::DefaultPointsMallPage() {
    // The id also serves as goodsId, so the ids given below must differ from one another.
    auto item = [](int id, double amount, int type, int resetType, const char* title, const char* image, Json tasks) {
        return Json{{"id", id},        {"goodsId", id},       {"amount", amount}, {"maxWithdrawTimes", 1},
                    {"withdrawTimes", 0}, {"image", image},   {"type", type},     {"resetType", resetType},
                    {"unCheck", 0},    {"tasks", std::move(tasks)}, {"title", title}};
    };
    const Json signTask = Json::array({{{"amount", 0}, {"gameCode", "sign"}, {"title", "Sign in 3 days"},
                                        {"levels", 3}, {"currentLevel", 0}, {"taked", 0}}});
    const Json levelTask = Json::array({{{"amount", 0}, {"gameCode", "level"}, {"title", "Reach level 20"},
                                         {"levels", 20}, {"currentLevel", 0}, {"taked", 0}}});
    // The zero coin and amount and the false sign only hold the places that PointsMallPage fills.
    // Rate and exchange are inverses (1000 and 0.001), but only the rate is used in the sum, so a
    // change to one needs the same change to the other.
    return {{"amount", 0},
            {"coin", 0},
            {"sign", false},
            {"withdrawItems", Json::array({item(1, 0.3, 1, 3, "", "", Json::array()), item(2, 1, 1, 0, "", "", signTask),
                                           item(3, 5, 1, 0, "", "", levelTask),
                                           item(4, 10, 2, 0, "Gift card", "giftcard", Json::array()),
                                           item(5, 20, 3, 0, "Earbuds", "earbuds", Json::array())})},
            {"withdrawType", ""},
            {"withdrawTypeIcon", ""},
            {"rate", 1000},
            {"exchange", 0.001}};
}

} // namespace sim
