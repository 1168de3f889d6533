#include "app/Launcher.h"
#include "app/Options.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The program as a player starts it, against the stand-ins.
int RunLauncher(const testsupport::TempDir& dir, std::vector<std::string> extra) {
    // Twenty headless frames let a run end by itself, and the data folder lies in the test's
    // temporary directory, so runs share no saved state.
    std::vector<std::string> args = {"--headless", "--frames", "20", "--data", (dir.Path() / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto options = app::Options::Parse(args);
    EXPECT_TRUE(options) << options.error();
    return app::Launcher::Run(*options);
}

TEST(LauncherLogin, ABadDeviceScriptStopsTheProgramWithItsLine) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    std::ofstream(dir.Path() / "bad.txt") << "# fine\nlogin sideways\n";
    EXPECT_EQ(RunLauncher(dir, {"--device-script", (dir.Path() / "bad.txt").string()}), 2);
    EXPECT_EQ(log.Count("device script line 2: no answer mode 'sideways'"), 1);
}

TEST(LauncherLogin, StandInOptions) {
    struct Case { std::vector<std::string> args; const char* error; };
    const Case cases[] = {
        {{"--country", "PHL"}, "--country needs a two-letter country code"},
        {{"--country", "1H"}, "--country needs a two-letter country code"},
        {{"--game", "chess"}, "--game needs cashrain, crazybomb or popstar, got 'chess'"},
        {{"--back-to-app", "never"}, "--back-to-app needs quit or chooser"},
        {{"--device-script"}, "--device-script needs a file"},
    };
    for (const auto& c : cases) {
        auto parsed = app::Options::Parse(c.args);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), c.error);
    }
    // The game's name becomes an index counted from 0 in the order cashrain, crazybomb, popstar,
    // so crazybomb gives 1. The country code keeps its lower case.
    auto ok = app::Options::Parse({"--game", "crazybomb", "--country", "id", "--back-to-app", "chooser"});
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok->gameIndex, 1);
    EXPECT_EQ(ok->country, "id");
    EXPECT_TRUE(ok->backToChooser);
}

} // namespace
