#pragma once
#include <nlohmann/json.hpp>

namespace sim {

// The game service's routes of the seven-day sign-in and the lucky wheel, all signed; the two that
// pay out are signed afresh. The request names only its scene ({"data": {"gameCode": ...}}); the
// servers alone decide which day is signed, which sector is won and what it pays, by UTC days.
// They answer from the account; a test sets these values:
//   "checkin_awards"      the seven days' award records (sysCode, amount, ...), DefaultCheckinAwards()
//   "checkin_state"       {"day": UTC day of the last sign-in, "signed": days signed in the week, 1..7},
//                         kept here; a day missed starts the week again
//   "lucky_wheel_awards"  the sectors' award records, each with an "id" and a draw "weight" (default
//                         1) that never leaves the servers, DefaultLuckyWheelAwards()
//   "lucky_wheel_rules"   {"perDay": spins a UTC day}, default 5
//   "lucky_wheel_taken"   {"day", "count"}, kept here
//   "lucky_wheel_next"    a sector's index: the next spin wins it (then the value is dropped)
// Every grant adds to "coin_balance"[sysCode] and leaves the award under "scene_awards"[gameCode],
// where a doubling finds it.
class DormantPageRoutes {
public:
    static constexpr const char* CheckinStartPath = "/overseas_game_service/api/game/checkin/start";
    static constexpr const char* CheckinFinishedPath = "/overseas_game_service/api/game/checkin/finished";
    static constexpr const char* WheelStartPath = "/overseas_game_service/api/game/lucky_wheel/start";
    static constexpr const char* WheelFinishedPath = "/overseas_game_service/api/game/lucky_wheel/finished";

    // Envelope codes of refusals.
    static constexpr int BadRequestCode = 400;
    static constexpr int LimitCode = 429;  // signed today already; no spin left today
    static constexpr int BadStateCode = 500;

    static constexpr int DefaultSpinsPerDay = 5;

    static nlohmann::json DefaultCheckinAwards();
    static nlohmann::json DefaultLuckyWheelAwards();
};

} // namespace sim
