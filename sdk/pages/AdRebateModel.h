#pragma once
#include <functional>
#include <string>

namespace sdk {

// What the game service granted for a finished advert; all 0 when the request failed or was refused.
struct AdRebateInfo {
    double addCoin = 0;
    double coins = 0;  // the coin balance after the grant
    double addBonus = 0;
    double bonus = 0;  // the bonus balance after the grant
};

// Asks the game service for the reward of a finished advert (the ad rebate). The server decides
// what it grants; the client only names the reward scene. Every request is reported with its
// duration ("ad_rebate"), unless it never reached the server, and its finish action runs exactly
// once, before a grant reaches the player score store.
class AdRebateModel {
public:
    using Finish = std::function<void(const AdRebateInfo&)>;

    static constexpr const char* Path = "/api/ad_rebate/finished";
    static constexpr const char* ChristmasCode = "christmas";

    // POST {"data": {"gameCode": gameCode}}.
    static void ReqFinished(const std::string& gameCode, Finish finish);
    static void ReqChristmas(Finish finish);
    // GET without parameters.
    static void ReqFinished(Finish finish);
};

} // namespace sdk
