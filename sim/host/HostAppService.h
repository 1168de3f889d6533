#pragma once
#include "engine/core/Result.h"
#include "sim/DeviceScript.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

// The stand-in for the host app's service: the class of static methods that the host bridge calls
// by name, registered with the engine's native bridge under the bridge's class name. It keeps the
// player's balances, the chosen game, the passed levels and the host's pages that were opened; its
// server time is the device clock off by the script's skew (minutes, as a real server's is). The start values come from the host profile (assets
// "sim/HostProfile"), then the device script; a method the script names throws. Main thread only.
class HostAppService {
public:
    double diamond = 0;
    double bonus = 0;
    double customCoin = 0;
    double customCoinShowRate = 10000;
    std::int32_t gameIndex = 2;
    double serverSkewSeconds = DeviceScript::DefaultServerSkew;

    std::vector<std::string> calls;       // method names in call order
    std::vector<std::int32_t> passedLevels;  // the game index of each passed level
    std::vector<std::string> pagesOpened;    // "points-mall", "invite", "bonus"
    int backToAppCount = 0;

    // What backToApp does besides counting: end the program, or go back to the game chooser.
    std::function<void()> onBackToApp;

    // Builds the service from the host profile and the script, registers it and returns it; a game
    // index given here (the program's option) wins over the script's.
    static engine::Result<std::shared_ptr<HostAppService>> Install(const DeviceScript& script,
                                                                   std::optional<int> gameIndex = std::nullopt);
    static HostAppService* Current();
    // Forgets the installed service (a fresh start between tests).
    static void ResetForTests();

private:
    void Register();
    std::set<std::string> throws_;
};

} // namespace sim
