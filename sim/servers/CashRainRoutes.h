#pragma once
#include "sim/servers/Account.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace sim {

// The cash rain's game service: the player's event state (GET "/api/money_rain"), the start of a play
// ("/api/money_rain/play") and the score upload ("/api/money_rain/upload_score"), plus the game's
// configuration that "/api/game/config" hands out for "money_rain". The service keeps the score
// honest: it only takes one upload for each play it started, and never more points than that play's
// items can give; the same score sent again for the play just scored (a retry after a lost answer)
// hears the same answer without counting twice. Every number goes out as a number, never as null.
class CashRainRoutes {
public:
    static constexpr const char* StatePath = "/overseas_game_service/api/money_rain";
    static constexpr const char* PlayPath = "/overseas_game_service/api/money_rain/play";
    static constexpr const char* UploadPath = "/overseas_game_service/api/money_rain/upload_score";

    // The event windows tests and server scripts choose, relative to the servers' clock at the call.
    enum class EventState {
        Open,         // started an hour ago, ends in two days, 3 plays, none used
        Closed,       // ended yesterday
        OpensLater,   // starts tomorrow
        LongRunning,  // open for 30 days, longer than a signed 32-bit count of milliseconds
        NoPlaysLeft,  // open, every play used
    };
    // Replaces the event (and forgets its plays). Without a call the servers open one at the first
    // request.
    static void SetEvent(Account& account, EventState state, int freeTimes = 3);
    // "open", "closed", "later", "long", "no-plays"; false for another word.
    static bool SetEvent(Account& account, const std::string& word);

    // The configuration the maker's servers send for the game (the object; the route sends its text).
    static nlohmann::json DefaultConfig();
    // The highest score that a play under `config` can reach: each kind's positive points times the
    // most items of that kind its shortest pause lets fall in the play's time (and a second's grace
    // for the client's clock).
    static std::int64_t MaxScore(const nlohmann::json& config);
    // The configuration in force: the one stored for the game (object or text), else the default.
    static nlohmann::json ConfigOf(Account& account);
};

} // namespace sim
