#include "app/Launcher.h"
#include "app/Options.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A level of the crazy bomb played as a player plays it, in the program with its stand-ins: Play on
// the start screen, two taps on the pile, the windmill (its tutorial tap, then the sweep), the
// score panel of a passed level, and Next for the following level.
TEST(CrazyBombPlay, ALevelPlayedByTapsReachesItsGoalAndNextStartsTheFollowingLevel) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const std::string panel = (dir.Path() / "panel.png").string();
    std::ofstream(dir.Path() / "script.txt") << "wait 2\n"
                                                "tap 360 440\n"   // Play
                                                "wait 4\n"
                                                "tap 140 215\n"   // the green corner of the first layout
                                                "wait 1.5\n"
                                                "tap 520 300\n"   // the red block beside it
                                                "wait 1.5\n"
                                                "tap 615 75\n"    // the windmill: its tutorial
                                                "wait 0.5\n"
                                                "tap 615 75\n"    // through the tutorial's hole: the sweep
                                                "wait 3\n"
                                                "shot " + panel + "\n"
                                                "tap 360 500\n"   // Next
                                                "wait 2\n";
    const std::vector<std::string> args = {"--headless", "--game", "crazybomb", "--data", (dir.Path() / "data").string(),
                                           "--script", (dir.Path() / "script.txt").string()};
    auto options = app::Options::Parse(args);
    ASSERT_TRUE(options) << options.error();
    ASSERT_EQ(app::Launcher::Run(*options), 0);
    EXPECT_EQ(log.Count("\"level\":\"1\""), 2) << "the level passed (game_pass 1) and the next one began (game_in 1)";
    EXPECT_EQ(log.Count("game_pass"), 1);
    EXPECT_EQ(log.Count("game_in"), 2);
}

} // namespace
