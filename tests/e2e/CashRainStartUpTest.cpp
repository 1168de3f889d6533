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
    // Without a tap the state request goes out twice: at start and again when the configuration
    // succeeds. Each press of the retry button sends it once more.
    const Case cases[] = {{"wait 1.5\n", 2}, {"wait 1\ntap 360 425\nwait 0.5\n", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(sim::Servers::Start());
        sim::Servers::ClearRequests();
        sim::Servers::SetFault("GET", kStatePath, sim::Fault::Status(500));
        testsupport::TempDir dir;
        EXPECT_EQ(RunCashRain(dir, c.script), 0);
        EXPECT_EQ(sim::Servers::HitCount("GET", kStatePath), c.stateRequests);
        sim::Servers::ClearFaults();
        sim::Servers::Stop();
    }
}

} // namespace
