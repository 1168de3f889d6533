#include "app/Launcher.h"
#include "app/Options.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The pop-star game as a player meets it: the program with the stand-ins, taps from a script.
struct PopStarRun {
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(dir.Path() / "script.txt") << script;
        std::vector<std::string> args = {"--headless", "--game", "popstar", "--data", (dir.Path() / "data").string(),
                                         "--script", (dir.Path() / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto options = app::Options::Parse(args);
        EXPECT_TRUE(options) << options.error();
        return options ? app::Launcher::Run(*options) : -1;
    }
    std::string Shot(const std::string& name) const { return (dir.Path() / name).string(); }
    testsupport::TempDir dir;
    testsupport::LogCapture log;
};

// Screen point of star (x, y) on the 720 x 1280 phone: the grid's lower-left star sits at (54, 80)
// and the pitch is 68 x 72.
std::string TapStar(int x, int y) { return "tap " + std::to_string(54 + 68 * x) + " " + std::to_string(80 + 72 * y) + "\n"; }

// The first level's authored board is four 5 x 5 blocks of two colours. Three taps clear it: the
// lower-left block (25 stars, 3125 points), then the 50 stars of the other colour that meet once
// the upper block has fallen (12500), then the last 25 (3125), and the empty board adds 1150.
TEST(PopStarPlay, TheFirstLevelIsPlayedToItsEndAndTheNextLevelStarts) {
    PopStarRun run;
    const std::string script =
        "wait 3\n"
        "tap 360 440\n"  // Play
        "wait 2\n" + TapStar(2, 2) +
        "wait 2\n" + TapStar(2, 2) +
        "wait 2.5\n" + TapStar(2, 2) +
        "wait 3\n"
        "shot " + run.Shot("end.png") + "\n"
        "tap 360 370\n"  // Next
        "wait 2\n"
        "shot " + run.Shot("next.png") + "\n";
    ASSERT_EQ(run.Run(script), 0);
    EXPECT_EQ(run.log.Count("[host] sdkGameLevel"), 1) << "one level passed";
    EXPECT_EQ(run.log.Count("game_pass"), 2) << "reported twice per level-up";
    EXPECT_GE(run.log.Count("game_in"), 2) << "the second level was laid";
}

} // namespace
