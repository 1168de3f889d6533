/*
 * Checks the simulated device that game code sees: its screen, language, application calls and
 * identity. Each test that depends on device state first builds a harness, whose options set up
 * the screen, and then reads the static classes. Calls that would leave the program, such as
 * opening an address or quitting, are recorded so that a test can look at them afterwards.
 */
#include "engine/core/Runtime.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/storage/DataFolder.h"
#include "engine/testing/Harness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Application;
using engine::Screen;
using engine::SystemLanguage;

TEST(Device, TheDefaultPhoneAndATablet) {
    engine::testing::Harness phone;
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    EXPECT_EQ(Screen::Dpi(), 320);
    // The safe area is as high as the screen, so the default phone has no notch or bar to keep
    // clear of.
    EXPECT_EQ(Screen::SafeArea().height, 1280);
    EXPECT_EQ(Screen::Orientation(), engine::ScreenOrientation::Portrait);
    Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::SleepTimeout(), -1);
    // A width of 0 makes the call have no effect on the width: the 720 from before stays, and the
    // 100 is not taken over in part.
    Screen::Configure(0, 100, 100);
    EXPECT_EQ(Screen::Width(), 720) << "a screen without pixels is refused";

    engine::testing::HarnessOptions tabletOptions;
    tabletOptions.screenWidth = 2048;
    tabletOptions.screenHeight = 1536;
    tabletOptions.dpi = 264;
    engine::testing::Harness tablet(tabletOptions);
    EXPECT_EQ(Screen::Width(), 2048);
    // The orientation follows from the shape: 2048 is wider than 1536 is high, so the tablet
    // starts in landscape.
    EXPECT_EQ(Screen::Orientation(), engine::ScreenOrientation::LandscapeLeft);
}

TEST(Device, LanguageCodesNameSystemLanguages) {
    struct Case { const char* code; SystemLanguage language; };
    // The table covers upper case, both separators before a region, and "in", the old code for
    // Indonesian. A bare "zh" means simplified Chinese, and the region TW switches it to
    // traditional.
    const Case cases[] = {{"en", SystemLanguage::English},           {"zh", SystemLanguage::ChineseSimplified},
                          {"zh_TW", SystemLanguage::ChineseTraditional}, {"TH", SystemLanguage::Thai},
                          {"ru", SystemLanguage::Russian},           {"pt-BR", SystemLanguage::Portuguese},
                          {"in", SystemLanguage::Indonesian},        {"vi", SystemLanguage::Vietnamese}};
    for (const auto& c : cases) {
        auto language = Application::LanguageFromCode(c.code);
        ASSERT_TRUE(language) << c.code;
        EXPECT_EQ(*language, c.language) << c.code;
    }
    // An unknown or empty code gives no value and not a default language, so the caller has to
    // choose the fallback.
    EXPECT_FALSE(Application::LanguageFromCode("xx"));
    EXPECT_FALSE(Application::LanguageFromCode(""));
}

TEST(Device, ApplicationForwardsToTheRuntimeAndRecordsWhatLeavesIt) {
    engine::testing::Harness harness;
    testsupport::LogCapture log;
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(engine::Runtime::TargetFrameRate(), 30);
    Application::SetTargetFrameRate(45);
    EXPECT_EQ(Application::Platform(), engine::RuntimePlatform::Android);
    EXPECT_EQ(Application::PersistentDataPath(), engine::DataFolder::Path().string());
    Application::OpenURL("https://example.org/offer?token=abcdef123");
    ASSERT_EQ(Application::OpenedUrls().size(), 1u);
    // The record keeps the full address, query included, while the log gets only the part before
    // it.
    EXPECT_EQ(Application::OpenedUrls()[0], "https://example.org/offer?token=abcdef123");
    EXPECT_EQ(log.Count("abcdef123"), 0) << "the query may carry tokens";
    EXPECT_EQ(log.Count("https://example.org/offer"), 1);
    Application::Quit();
    // Quitting only raises flags here; the process goes on and the checks below still run.
    EXPECT_TRUE(Application::QuitCalled());
    EXPECT_TRUE(engine::Runtime::QuitRequested());

    const std::string id = engine::SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::SystemInfo::DeviceUniqueIdentifier(), id) << "stable";
    engine::SystemInfo::SetDeviceModel("Tab S9");
    // The model feeds into the identifier, so changing it gives another one, while repeated reads
    // with the same model agree.
    EXPECT_NE(engine::SystemInfo::DeviceUniqueIdentifier(), id) << "another device, another id";
}

} // namespace
