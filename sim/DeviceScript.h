#pragma once
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace sim {

// How the stand-in device service answers one operation.
enum class AnswerMode {
    Ok,        // answers as a phone would
    Fail,      // answers "0" (adverts: "loadFail")
    Twice,     // answers twice
    Never,     // never answers
    Throw,     // the call itself throws
    BadJson,   // login: "1" with a login JSON that does not parse
    NoHeader,  // login: "1" and the login JSON, without the authorization header
    Garbage,   // login: a first piece that is neither "1" nor "0"
    Closed,    // advert: shown and closed before the reward
    ShowFail,  // advert: loaded, then failed to show
    Click,     // advert: shown, clicked, rewarded, closed
    RewardAfterClose,  // advert: shown, played, closed, and only then rewarded (some networks do)
};

// The scripted behaviour of the device service and the host app, one instruction a line; "#" starts a
// comment. The format (also in README.md):
//   <operation> <mode>      login, login-again, coin, report, ad, withdraw, language, invite, open-game,
//                           or a device method by name (getAdId, isInstalled, ...);
//                           modes ok fail twice never throw; login also bad-json no-header garbage;
//                           ad also closed show-fail click reward-after-close
//   host <method> throw|ok  a host-app method (getGameIndex, getCurrentTimeStamp, ...) throws
//   ad <placement> <mode>   one placement's adverts (the modes of ad)
//   ad-load [placement] SECONDS   how long an advert takes to load before its first answer (0.4)
//   okspin [placement] not-loaded|ok   offer-wall placements that never report themselves loaded
//   money-rain open|closed|later|long|no-plays   the cash rain's event on the stand-in servers
//   server-skew SECONDS     the host's server time minus the device clock (180; may be negative)
//   game-index N            the host app's game (0 cash rain, 1 crazy bomb, 2 pop star)
//   country CC              the login profile's country
//   diamond X | bonus X | custom-coin X | show-rate X    the host app's balances
//   delay SECONDS           the device answers this much later (0.3 by default, as a phone's
//                           service does; 0 answers in the next frame, for tests that say so)
class DeviceScript {
public:
    std::map<std::string, AnswerMode> device;  // by operation word or method name
    std::map<std::string, AnswerMode> adPlacements;  // "ad <placement> <mode>": one placement's adverts
    std::set<std::string> hostThrows;
    std::optional<int> gameIndex;
    std::optional<std::string> country;
    std::optional<std::string> moneyRain;
    std::optional<double> diamond, bonus, customCoin, showRate;
    double answerDelay = DefaultAnswerDelay;
    double adLoadSeconds = 0.4;
    std::map<std::string, double> adLoadByPlacement;
    double serverSkewSeconds = DefaultServerSkew;
    // Offer-wall placements that never load; "*" stands for every placement.
    std::set<std::string> okSpinNotLoaded;

    static constexpr double DefaultAnswerDelay = 0.3;
    static constexpr double DefaultServerSkew = 180;

    static engine::Result<DeviceScript> Parse(std::string_view text);
    static engine::Result<DeviceScript> Load(const std::filesystem::path& file);

    // The mode of a device method: its own line, else its operation's, else Ok.
    AnswerMode ModeOf(const std::string& method) const;
    // The mode of an advert of that placement: its own line, else the adverts' mode.
    AnswerMode AdModeOf(const std::string& placement) const;
    double AdLoadOf(const std::string& placement) const {
        auto it = adLoadByPlacement.find(placement);
        return it == adLoadByPlacement.end() ? adLoadSeconds : it->second;
    }
    bool OkSpinLoads(const std::string& placement) const {
        return !okSpinNotLoaded.contains("*") && !okSpinNotLoaded.contains(placement);
    }
    // The operation word of a device method ("coin" for addUserScore); the method itself otherwise.
    static std::string OperationOf(const std::string& method);
};

} // namespace sim
