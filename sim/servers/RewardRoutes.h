#pragma once
#include <nlohmann/json.hpp>

namespace sim {

// The game service's reward routes, all signed: the ad rebate of a finished advert (POST naming the
// reward scene, GET for the general rebate; both signed afresh, as they pay out) and the doubling of
// a scene's last award. The servers grant from their own rules and daily limits (UTC days); the
// client only names the scene. They answer from the account; a test sets these values:
//   "ad_rebate_rules"      {gameCode: {"addCoin", "addBonus", "perDay"}}, laid over DefaultAdRebateRules()
//                          by scene; a rule without "addBonus" grants coins only. The GET's scene is "".
//   "ad_rebate_taken"      {"day": days since 1970, "counts": {gameCode: grants that day}}, kept here
//   "ad_rebate_coin_info"  its "coin" and "todayBonus" are the balances a grant raises (the bonus
//                          pool's coin information shows them)
//   "scene_awards"         {gameCode: an award record (sysCode, amount, doubles, ...)}: the last award
//                          of each scene; a doubling grants its amount once more into
//                          "coin_balance"[sysCode] and marks it "doubled"
class RewardRoutes {
public:
    static constexpr const char* AdRebatePath = "/overseas_game_service/api/ad_rebate/finished";
    static constexpr const char* DoublesPath = "/overseas_game_service/api/game/doubles";

    // Envelope codes of refusals.
    static constexpr int BadRequestCode = 400;
    static constexpr int UnknownSceneCode = 404;
    static constexpr int LimitCode = 429;
    static constexpr int BadStateCode = 500;
    // An award that may not be doubled (none, not doublable, doubled already): the code, and as
    // text the message, that the settlement page reads.
    static constexpr int NotDoublableCode = 202104;

    // The rebate of each scene on a fresh account.
    static nlohmann::json DefaultAdRebateRules();
};

} // namespace sim
