#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/Data.h"
#include "framework/JsonHelper.h"
#include "games/crazybomb/BubbleType.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The program itself, headless on the 720 x 1280 phone, playing the crazy bomb against the
// stand-ins, driven by a script of taps; the frames wait for the network, so the waits are game time.
int RunScript(const std::filesystem::path& data, const std::filesystem::path& script, const std::string& text) {
    testsupport::NetPacedFrames paced;
    std::ofstream(script) << text;
    auto options = app::Options::Parse({"--headless", "--game", "crazybomb", "--data", data.string(), "--script", script.string()});
    EXPECT_TRUE(options) << options.error();
    return options ? app::Launcher::Run(*options) : -1;
}

// Where the shots go: the folder MINIGAMES_KEEP_SHOTS names, else the test's own.
std::filesystem::path Shot(const testsupport::TempDir& dir, const char* name) {
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    return (folder ? std::filesystem::path(folder) : dir.Path()) / name;
}

std::shared_ptr<engine::Texture2D> Load(const std::filesystem::path& file) {
    auto texture = engine::Texture2D::LoadFromFile(file, file.filename().string());
    EXPECT_TRUE(texture) << file;
    return texture ? *texture : nullptr;
}

// The first level's layout is green and red only; anything else is neither.
enum class Hue { Green, Red, Other };
Hue HueOf(engine::Color32 c) {
    if (c.g > c.r + 40 && c.g > c.b + 40) return Hue::Green;
    if (c.r > c.g + 60 && c.r > c.b + 40) return Hue::Red;
    return Hue::Other;
}

// The colour most of a ring inside a bubble shows (off its label, which sits in the middle).
Hue BubbleHueAt(const engine::Texture2D& shot, double x, double y) {
    int green = 0, red = 0;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265 / 6;
        const Hue hue = HueOf(shot.GetPixel32(static_cast<int>(x + 27 * std::cos(a)), static_cast<int>(y + 27 * std::sin(a))));
        green += hue == Hue::Green;
        red += hue == Hue::Red;
    }
    return green >= 7 ? Hue::Green : red >= 7 ? Hue::Red : Hue::Other;
}

// How many bubbles of the saved board a shot shows in their place and colour. The jar's container
// fills the 720 x 1280 canvas of the phone at scale 1: a bubble's local place is its offset from
// the screen's centre.
int BubblesShown(const engine::Texture2D& shot, const std::vector<games::_Bubble>& board) {
    int shown = 0;
    for (const auto& bubble : board) {
        const Hue expected = bubble._color == static_cast<int>(games::BubbleType::green) ? Hue::Green : Hue::Red;
        shown += BubbleHueAt(shot, 360 + bubble.posX, 640 + bubble.posY) == expected;
    }
    return shown;
}

bool Bright(engine::Color32 c) { return c.r > 150 && c.g > 150 && c.b > 150; }

// A level of the crazy bomb played as a player plays it, in the program with its stand-ins: Play on
// the start screen, two taps on the pile, the windmill (its tutorial tap, then the sweep), the
// score panel of a passed level with the mascot cheering over it, and Next for the following level.
TEST(CrazyBombPlay, ALevelPlayedByTapsReachesItsGoalAndNextStartsTheFollowingLevel) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const auto jar = Shot(dir, "crazy-jar.png"), panel = Shot(dir, "crazy-panel.png");
    ASSERT_EQ(RunScript(dir.Path() / "data", dir.Path() / "script.txt",
                        "wait 2\n"
                        "tap 360 440\n"   // Play
                        "wait 4\n"
                        "shot " + jar.string() + "\n"
                        "tap 140 215\n"   // the green corner of the first layout
                        "wait 1.5\n"
                        "tap 520 300\n"   // the red block beside it
                        "wait 1.5\n"
                        "tap 615 75\n"    // the windmill: its tutorial
                        "wait 0.5\n"
                        "tap 615 75\n"    // through the tutorial's hole: the sweep
                        "wait 3\n"
                        "shot " + panel.string() + "\n"
                        "tap 360 500\n"   // Next
                        "wait 2\n"),
              0);
    EXPECT_EQ(log.Count("\"level\":\"1\""), 2) << "the level passed (game_pass 1) and the next one began (game_in 1)";
    EXPECT_EQ(log.Count("game_pass"), 1);
    EXPECT_EQ(log.Count("game_in"), 2);

    auto before = Load(jar), after = Load(panel);
    ASSERT_TRUE(before && after);
    // The mascot's box (top right, above its clip's name) is drawn over the panel's dim, which
    // darkens the HUD's pause button beside it; the mascot shows another clip than in play.
    EXPECT_TRUE(Bright(after->GetPixel32(530, 1150))) << "the mascot over the score panel";
    EXPECT_FALSE(Bright(after->GetPixel32(668, 1230))) << "the HUD's pause button under the panel's dim";
    EXPECT_NE(before->GetPixels(520, 1040, 150, 40), after->GetPixels(520, 1040, 150, 40)) << "the cheering clip";
    engine::DataFolder::Set(dir.Path() / "data");
    EXPECT_EQ(fw::Data::Level(), 1);
    EXPECT_GE(fw::Data::Now(), 1000) << "the first level's goal";
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
}

// Home from the pause dialog saves the board and opens the start screen; its Play lays the same
// bubbles in the same places and colours again, with the score as it was, and nothing pops. The
// board is checked from outside the program: against the board saved in the data folder, in the
// shots taken before Home and after Play.
TEST(CrazyBombPlay, HomeFromThePauseDialogAndPlayLayTheSameBoardAgain) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const auto data = dir.Path() / "data";
    const auto before = Shot(dir, "crazy-before-home.png"), home = Shot(dir, "crazy-home.png"),
               after = Shot(dir, "crazy-after-play.png");
    // The jolts come every 5 s from the HUD's start: the shots and the save fall between two.
    ASSERT_EQ(RunScript(data, dir.Path() / "home.txt",
                        "wait 2\n"
                        "tap 360 440\n"   // Play: a new board
                        "wait 4\n"
                        "tap 140 215\n"   // the green corner goes
                        "wait 2.5\n"
                        "shot " + before.string() + "\n"
                        "tap 668 1230\n"  // pause
                        "wait 0.3\n"
                        "tap 360 630\n"   // the dialog's way to the start screen
                        "wait 0.5\n"
                        "shot " + home.string() + "\n"
                        "tap 360 440\n"   // Play again
                        "wait 0.5\n"
                        "shot " + after.string() + "\n"),
              0);
    engine::DataFolder::Set(data);
    auto board = fw::JsonHelper::FromJson<std::vector<games::_Bubble>>(fw::Data::Bubbles());
    const int score = fw::Data::Now();
    const int level = fw::Data::Level();
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
    ASSERT_TRUE(board) << "Home saved the board";
    // The green corner's group is one to three blocks, by where the pile put its bubbles.
    ASSERT_GT(board->size(), 20u);
    EXPECT_LT(board->size(), 75u) << "without the group the tap cleared";
    EXPECT_GT(score, 0);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(log.Count("game_in"), 2) << "the new board and the restored one";
    EXPECT_EQ(log.Count("game_pass"), 0);

    auto shotBefore = Load(before), shotHome = Load(home), shotAfter = Load(after);
    ASSERT_TRUE(shotBefore && shotHome && shotAfter);
    const int count = static_cast<int>(board->size());
    // A few bubbles may still roll on the pile's top between a shot and the save (how many depends on
    // the board's random colours); a new board matches about a third of the saved places.
    EXPECT_GE(BubblesShown(*shotBefore, *board), count * 9 / 10) << "the saved board is the one played";
    EXPECT_GE(BubblesShown(*shotAfter, *board), count * 9 / 10) << "Play laid the saved board again";
    EXPECT_LT(BubblesShown(*shotHome, *board), count / 4) << "the start screen covers the jar";
    // The HUD's score text is as it was before Home.
    EXPECT_EQ(shotBefore->GetPixels(220, 1060, 200, 50), shotAfter->GetPixels(220, 1060, 200, 50));
}

// The start screen's Home button, under Play, takes the player back to the host app.
TEST(CrazyBombPlay, TheStartScreensHomeButtonReturnsToTheHostApp) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    ASSERT_EQ(RunScript(dir.Path() / "data", dir.Path() / "home.txt",
                        "wait 2\n"
                        "tap 360 200\n"  // Home
                        "wait 1\n"),
              0);
    EXPECT_EQ(log.Count("[host] back to the host app"), 1);
}

} // namespace
