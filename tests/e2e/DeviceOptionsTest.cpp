/*
 * Checks the command-line options that describe the simulated phone or tablet, from parsing to the
 * picture the program draws. The first test parses a full set of options, applies it and reads the
 * values back through the engine's static device classes, then checks the defaults and the error
 * texts. The second runs the whole program headless and measures the screenshot it leaves on disk.
 */
#include "app/Launcher.h"
#include "app/Options.h"
#include "app/SimulatedDevice.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceOptions, ScreenDensityModelAndLanguageReachTheSimulatedDevice) {
    auto tablet = app::Options::Parse({"--screen", "1536x2048", "--dpi", "264", "--device", "Tab S9", "--language", "th"});
    ASSERT_TRUE(tablet) << tablet.error();
    app::ApplySimulatedDevice(*tablet);
    EXPECT_EQ(engine::Screen::Width(), 1536);
    EXPECT_EQ(engine::Screen::Height(), 2048);
    EXPECT_EQ(engine::Screen::Dpi(), 264);
    EXPECT_EQ(engine::SystemInfo::DeviceModel(), "Tab S9");
    EXPECT_EQ(engine::Application::GetSystemLanguage(), engine::SystemLanguage::Thai);

    // With no arguments the defaults come from parsing alone. They are read from the options and
    // not applied, so the engine's classes are not asked again here.
    auto phone = app::Options::Parse({});
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->screenWidth, 720);
    EXPECT_EQ(phone->screenHeight, 1280);
    EXPECT_EQ(phone->dpi, 320);
    EXPECT_EQ(phone->language, "en");

    struct Case { std::vector<std::string> args; const char* error; };
    // The whole message is compared, including the rejected text it quotes. "720x1280px" shows
    // that characters left over after a valid size are refused, and "0x1280" that a side below 16
    // is.
    const Case cases[] = {
        {{"--screen", "720"}, "--screen needs WIDTHxHEIGHT in pixels (16 to 8192 each), got '720'"},
        {{"--screen", "0x1280"}, "--screen needs WIDTHxHEIGHT in pixels (16 to 8192 each), got '0x1280'"},
        {{"--screen", "720x1280px"}, "--screen needs WIDTHxHEIGHT in pixels (16 to 8192 each), got '720x1280px'"},
        {{"--dpi", "-1"}, "--dpi needs a whole number from 1 to 2000, got '-1'"},
        {{"--device", ""}, "--device needs a model name"},
        {{"--language", "klingon"}, "--language: unknown language code 'klingon'"},
    };
    for (const auto& c : cases) {
        auto parsed = app::Options::Parse(c.args);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.error(), c.error);
    }
}

// Two frames are enough to get a picture. The size is read from the saved file, so it covers the
// drawing and the saving as well as the parsed option.
TEST(DeviceOptions, TheProgramDrawsAtTheSimulatedScreensSize) {
    testsupport::TempDir dir;
    const auto shot = dir.Path() / "tablet.png";
    auto options = app::Options::Parse({"--headless", "--frames", "2", "--screen", "1536x2048", "--screenshot",
                                        shot.string(), "--data", (dir.Path() / "data").string()});
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(app::Launcher::Run(*options), 0);
    auto picture = engine::Texture2D::LoadFromFile(shot, "tablet");
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ((*picture)->Width(), 1536);
    EXPECT_EQ((*picture)->Height(), 2048);
}

} // namespace
