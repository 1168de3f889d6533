#pragma once
#include <nlohmann/json.hpp>

namespace sim {

// The game service's routes of the new-user envelope's coin take and of the points mall: the mall's
// page record and its daily sign-in. All signed; the take and the sign-in are payouts and take only
// a freshly signed header.
//
// The server decides what is paid. The take pays the coins of the account's own envelope, once: a
// cash envelope has no coins to take (NotCoinCode), and a second take answers code 0 with addCoin 0
// and the balance unchanged. The sign-in counts one day per calendar day (UTC); a second sign-in
// the same day answers signResult false and the day reached so far.
//
// Account values a test (or the program) sets; unset ones take the defaults below:
//   "new_user_envelope"           the envelope (PayRoutes::DefaultNewUserEnvelope()); its "cash" is
//                                 the coins of a coin envelope (rewardType not 1)
//   "new_user_envelope_taken"     true once its coins were taken
//   "ad_rebate_coin_info"         its "coin" is the points a take raises and the mall shows
//   "points_mall_page"            members laid over DefaultPointsMallPage()
//   "points_mall_sign"            {"day", "lastDay"} the sign-in count and the day number it was last raised
//   "new_user_envelope_take_code", "points_mall_page_code", "points_mall_sign_code"
//                                 every call of that route is refused with this code
class MallRoutes {
public:
    static constexpr const char* TakeCoinPath = "/overseas_game_service/api/new_user_envelope/take_coin";
    static constexpr const char* PointsMallPagePath = "/overseas_game_service/api/ad_rebate/V1";
    static constexpr const char* SignPath = "/overseas_game_service/api/ad_rebate/sign";

    static constexpr int NotCoinCode = 106;
    static constexpr int BadStateCode = 500;

    // A mall of three money items, a gift card and a goods item, with a sign-in task on the first.
    static nlohmann::json DefaultPointsMallPage();
};

} // namespace sim
