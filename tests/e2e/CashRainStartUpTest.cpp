#include "app/Launcher.h"
#include "app/Options.h"
#include "sim/servers/Servers.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kStatePath = "/overseas_game_service/api/money_rain";
constexpr const char* kConfigPath = "/overseas_game_service/api/game/config";

// Cash rain starts with its state request failing: the SDK loading page stays up over the games'
// retry dialog. The player taps the retry button, which lies below the loading box.
int RunCashRain(const testsupport::TempDir& dir, const std::string& script) {
    std::ofstream(dir.Path() / "script.txt") << script;
    const std::vector<std::string> args = {"--headless", "--game", "cashrain", "--data", (dir.Path() / "data").string(),
                                           "--server", sim::Servers::BaseUrl(), "--script",
                                           (dir.Path() / "script.txt").string()};
    auto options = app::Options::Parse(args);
    EXPECT_TRUE(options) << options.error();
    return options ? app::Launcher::Run(*options) : -1;
}

TEST(CashRainStartUp, TheRetryButtonUnderTheLoadingPageSendsTheStateRequestAgain) {
    struct Case { const char* script; int stateRequests; };
    // The state and configuration requests go out side by side; the configuration is answered a
    // second late, so that the state request has failed when its success sends it again: without a
    // tap it goes out twice, and each press of the retry button sends it once more. Headless frames
    // run as fast as they can while the requests take real time: the waits leave seconds.
    const Case cases[] = {{"wait 10\n", 2}, {"wait 8\ntap 360 425\nwait 2\n", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(sim::Servers::Start());
        sim::Servers::ClearRequests();
        sim::Servers::SetFault("GET", kStatePath, sim::Fault::Status(500));
        sim::Servers::SetFault("POST", kConfigPath, sim::Fault::Delay(1000));
        testsupport::TempDir dir;
        EXPECT_EQ(RunCashRain(dir, c.script), 0);
        EXPECT_EQ(sim::Servers::HitCount("GET", kStatePath), c.stateRequests);
        sim::Servers::ClearFaults();
        sim::Servers::Stop();
    }
}

} // namespace
