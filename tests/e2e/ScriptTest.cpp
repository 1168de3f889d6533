/*
 * Tests play scripts from their text up to whole runs of the program. The parsing tests work in
 * memory and compare the steps, the options or the exact error text. The run tests write play.txt
 * into a temporary folder, parse options that point at it and hand them to the launcher, then
 * judge the run from outside: by its exit code, by the PNG files it wrote, or by the times it
 * stored in its data folder.
 */
#include "app/Launcher.h"
#include "app/Options.h"
#include "app/Script.h"
#include "engine/core/Clock.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/TimeUtil.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Kind = app::ScriptStep::Kind;

TEST(Script, ReadsEveryStepAndSkipsBlankAndCommentLines) {
    // The text mixes in what a parser could trip on: a comment, a blank line, an indented drag, a
    // space after the shot's file and two spaces after type.
    auto script = app::Script::Parse("# a round\n\ntap 360 640\n  drag 10 20 30.5 40 0.5\nwait 1.25\nshot out/my shot.png \ntype  ana@mail.ph 09 \naway 90\n");
    ASSERT_TRUE(script) << script.error();
    const auto& steps = script->Steps();
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].kind, Kind::Tap);
    EXPECT_EQ(steps[0].from, engine::Vector2(360, 640));
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, Kind::Drag);
    EXPECT_EQ(steps[1].from, engine::Vector2(10, 20));
    EXPECT_EQ(steps[1].to, engine::Vector2(30.5f, 40));
    EXPECT_FLOAT_EQ(steps[1].seconds, 0.5f);
    EXPECT_EQ(steps[2].kind, Kind::Wait);
    EXPECT_FLOAT_EQ(steps[2].seconds, 1.25f);
    EXPECT_EQ(steps[3].kind, Kind::Shot);
    EXPECT_EQ(steps[3].file, "out/my shot.png");
    EXPECT_EQ(steps[4].kind, Kind::Type);
    EXPECT_EQ(steps[4].file, "ana@mail.ph 09") << "the rest of the line, spaces inside kept";
    EXPECT_EQ(steps[5].kind, Kind::Away);
    EXPECT_FLOAT_EQ(steps[5].seconds, 90);
}

TEST(Script, RefusesABadLineWithItsNumber) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"tap 1 2\nclick 3 4", "script line 2: unknown step \"click\" (tap, drag, wait, shot, type or away)"},
        {"tap 1", "script line 1: expected \"tap X Y\""},
        {"tap 1 2 3", "script line 1: expected \"tap X Y\""},
        {"drag 1 2 3 4", "script line 1: expected \"drag X1 Y1 X2 Y2 SECONDS\""},
        {"wait soon", "script line 1: not a number: \"soon\""},
        {"wait -1", "script line 1: seconds cannot be negative: \"-1\""},
        {"away", "script line 1: expected \"away SECONDS\""},
        {"away -5", "script line 1: seconds cannot be negative: \"-5\""},
        {"tap nan 2", "script line 1: not a number: \"nan\""},
        {"\n\nshot", "script line 3: shot needs a file"},
        {"type   ", "script line 1: type needs a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto script = app::Script::Parse(c.text);
        ASSERT_FALSE(script);
        EXPECT_EQ(script.error(), c.error);
    }
}

TEST(ScriptOptions, ShotAtPairsWithTheScreenshotNextToIt) {
    // The file may stand on either side of its frame number: 3 takes a.png, which follows it, and
    // 7 takes b.png, still unpaired just before it. That leaves end.png without a frame, as the
    // plain screenshot.
    auto options = app::Options::Parse({"--shot-at", "3", "--screenshot", "a.png", "--screenshot", "b.png", "--shot-at",
                                        "7", "--screenshot", "end.png", "--script", "play.txt"});
    ASSERT_TRUE(options) << options.error();
    ASSERT_EQ(options->frameShots.size(), 2u);
    EXPECT_EQ(options->frameShots[0].frame, 3);
    EXPECT_EQ(options->frameShots[0].file, "a.png");
    EXPECT_EQ(options->frameShots[1].frame, 7);
    EXPECT_EQ(options->frameShots[1].file, "b.png");
    EXPECT_EQ(options->screenshot, "end.png");
    EXPECT_EQ(options->script, "play.txt");

    struct Case { std::vector<std::string> args; const char* error; };
    // Frames count from 1, so 0 is refused, and a run of 4 frames never reaches frame 5. A second
    // --shot-at does not replace one still waiting for its file.
    const Case cases[] = {
        {{"--shot-at", "0", "--screenshot", "a.png"}, "--shot-at needs a frame number of 1 or more, got '0'"},
        {{"--shot-at", "5"}, "--shot-at needs a --screenshot FILE"},
        {{"--shot-at", "5", "--shot-at", "6"}, "--shot-at 6 follows a --shot-at without its --screenshot"},
        {{"--frames", "4", "--shot-at", "5", "--screenshot", "a.png"}, "--shot-at 5 is after the last frame (--frames 4)"},
        {{"--script"}, "--script needs a file"},
    };
    for (const auto& c : cases) {
        auto parsed = app::Options::Parse(c.args);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), c.error);
    }
}

// Looks only for the letters of the PNG signature, in bytes 1 to 3. A missing file, or one shorter
// than four bytes, fails the read and gives false.
bool IsPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    return in && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
}

TEST(ScriptRun, AHeadlessRunPlaysTheScriptToItsEndAndWritesItsShots) {
    testsupport::TempDir dir;
    {
        // The inner block closes the stream, so the whole script is on disk before the launcher
        // reads it.
        std::ofstream script(dir.Path() / "play.txt");
        script << "wait 0.1\nshot " << (dir.Path() / "first.png").string() << "\ntap 360 640\ndrag 100 100 300 300 0.2\n"
               << "shot " << (dir.Path() / "last.png").string() << "\n";
    }
    auto options = app::Options::Parse({"--headless", "--script", (dir.Path() / "play.txt").string(), "--shot-at", "2",
                                        "--screenshot", (dir.Path() / "frame2.png").string(), "--data",
                                        (dir.Path() / "data").string()});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(app::Launcher::Run(*options), 0);
    EXPECT_TRUE(IsPng(dir.Path() / "first.png"));
    // This shot comes after the last drag, so its file shows that the script was played to its
    // end.
    EXPECT_TRUE(IsPng(dir.Path() / "last.png"));
    EXPECT_TRUE(IsPng(dir.Path() / "frame2.png"));
}

// Away, the app loses the focus and gets it back when the device's clock has moved on by the time
// away: the SDK's stored pause and resume times are that far apart.
TEST(ScriptRun, AwayLeavesTheAppForThatLongAndComesBack) {
    testsupport::TempDir dir;
    std::ofstream(dir.Path() / "play.txt") << "wait 0.5\naway 600\nwait 0.5\n";
    // A whole second, set before the run, so that the half second waited before leaving stays
    // within the same second, as the last check needs.
    engine::Clock::SetFixed(1767268800000);
    auto options = app::Options::Parse({"--headless", "--script", (dir.Path() / "play.txt").string(), "--data",
                                        (dir.Path() / "data").string()});
    ASSERT_TRUE(options);
    ASSERT_EQ(app::Launcher::Run(*options), 0);
    // The run is over, so its stored values are read by pointing the storage at the same folder;
    // closing it and resetting the folder at the end leaves nothing set for the next test.
    engine::DataFolder::Set(dir.Path() / "data");
    // Gives a stored time in whole seconds. A text that cannot be read as a time fails the test
    // but returns 0, so the other checks still run.
    auto stored = [](const char* key) {
        auto time = sdk::TimeUtil::ParseInvariantText(engine::PlayerPrefs::GetString(key, ""), engine::Clock::UtcOffsetMinutes());
        EXPECT_TRUE(time) << key;
        return time ? time->ToUnixMilliseconds() / 1000 : 0;
    };
    const auto pause = stored(sdk::FrameConst::SDK_GAME_PAUSE_TIME);
    EXPECT_EQ(stored(sdk::FrameConst::SDK_GAME_RESUME_TIME) - pause, 600);
    EXPECT_EQ(pause - stored(sdk::FrameConst::SDK_GAME_START_TIME), 0) << "left half a second after the start";
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
}

TEST(ScriptRun, ABadScriptStopsTheProgramBeforeItStarts) {
    testsupport::TempDir dir;
    {
        std::ofstream script(dir.Path() / "play.txt");
        script << "tap 1 2\njump\n";
    }
    // Parsing the options succeeds even when the file does not exist: the script is looked at only
    // in the launcher, which answers a bad step and a missing file with the same exit code, 2.
    auto options = app::Options::Parse({"--headless", "--script", (dir.Path() / "play.txt").string(), "--data",
                                        (dir.Path() / "data").string()});
    ASSERT_TRUE(options);
    EXPECT_EQ(app::Launcher::Run(*options), 2);
    auto missing = app::Options::Parse({"--headless", "--script", (dir.Path() / "none.txt").string()});
    ASSERT_TRUE(missing);
    EXPECT_EQ(app::Launcher::Run(*missing), 2);
}

} // namespace
