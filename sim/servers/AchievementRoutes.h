#pragma once
#include <nlohmann/json.hpp>

namespace sim {

// The game service's achievement chests, both routes signed, empty bodies: "start" tells the next
// chest, "finished" claims it. The chests pay in turn, the n-th claim of a day (UTC) paying
// scores[n mod their count] coins, up to a number of claims a day; the server alone decides what a
// claim pays. Answers are the common reward answer plus "config": {"scores"}, with "ads.currentLevel"
// the claims made today and "ads.levelMax" the claims a day. A claim raises "coin_balance"[sysCode]
// and becomes "scene_awards"["Achievement"], which the doubling route may double once. A test sets:
//   "achievement_rules"  {"scores": [int], "sysCode", "perDay", "doubles"}, laid over DefaultRules()
//   "achievement_taken"  {"day": days since 1970, "count": claims that day}, kept here
class AchievementRoutes {
public:
    static constexpr const char* StartPath = "/overseas_game_service/api/game/achievement/start";
    static constexpr const char* FinishedPath = "/overseas_game_service/api/game/achievement/finished";

    static constexpr int LimitCode = 429;     // no claim left today
    static constexpr int BadStateCode = 500;  // rules that are not numbers

    static nlohmann::json DefaultRules();
};

} // namespace sim
