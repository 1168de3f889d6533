/*
 * Runs the launcher headless for three frames and checks the screenshot it leaves on disk, then
 * checks option parsing on its own, through the exact error texts and one accepted command line.
 */
#include "app/Launcher.h"
#include "app/Options.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(Launcher, HeadlessRunWritesAScreenshotOfTheLauncherScene) {
    testsupport::TempDir dir;
    auto options = app::Options::Parse({"--headless", "--frames", "3", "--screenshot",
                                        (dir.Path() / "shots/launcher.png").string(), "--data",
                                        (dir.Path() / "data").string()});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(app::Launcher::Run(*options), 0);

    std::ifstream png(dir.Path() / "shots/launcher.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    // A file that failed to open reads as an empty string and stops here, before substr(1, 3),
    // which throws on an empty string.
    ASSERT_GT(bytes.size(), 1000u);
    // A PNG starts with the byte 0x89, so the letters are at offsets 1 to 3.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST(Launcher, OptionsAreCheckedBeforeAnythingRuns) {
    struct Case { std::vector<std::string> args; const char* error; };
    // "12x" begins with valid digits, so accepting a numeric prefix would fail its case.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a number"},
        {{"--frames", "-3"}, "--frames needs a whole number, got '-3'"},
        {{"--frames", "12x"}, "--frames needs a whole number, got '12x'"},
        {{"--screenshot"}, "--screenshot needs a file"},
        {{"--colour"}, "unknown option '--colour'"},
    };
    for (const auto& c : cases) {
        auto parsed = app::Options::Parse(c.args);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), c.error);
    }
    auto ok = app::Options::Parse({"--headless", "--frames", "7"});
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(ok->frames, 7);
}

} // namespace
