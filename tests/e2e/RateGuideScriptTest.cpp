#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/device/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/Data.h"
#include "sdk/pages/RateGuideModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Where the shots go: the folder MINIGAMES_KEEP_SHOTS names, else the test's own.
std::string Shot(const testsupport::TempDir& dir, const std::string& name) {
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    const std::filesystem::path base = folder ? std::filesystem::path(folder) : dir.Path();
    return (base / name).string();
}

struct Screen {
    const char* size;
    int width, height;
    // The game's canvas keeps the reference height, the SDK's pages its width.
    std::string Game(float x, float y) const { return Point(x, y, height / 1280.0f); }
    std::string Sdk(float x, float y) const { return Point(x, y, width / 720.0f); }
    std::string Point(float x, float y, float scale) const {
        return std::to_string(static_cast<int>(width / 2.0f + (x - 360) * scale)) + " " +
               std::to_string(static_cast<int>(height / 2.0f + (y - 640) * scale));
    }
};

// A crazy bomb player whose level 4 is nearly won passes it with the windmill, in the program
// against its stand-ins: the rating guide opens over the score panel (the stand-in common service
// allows one open a day), the player picks stars and confirms.
void PlayTheRatingLevel(const Screen& screen, int stars) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    testsupport::NetPacedFrames paced;
    const auto data = dir.Path() / "data";
    engine::DataFolder::Set(data);
    fw::Data::SetLevel(4);
    fw::Data::SetNow(100000000);
    fw::Data::Set_Now(100000000);
    engine::PlayerPrefs::Close();
    const std::string name = std::string("rate-") + screen.size;
    const std::string script =
        "wait 2\n"
        "tap " + screen.Game(360, 440) + "\n"  // Play
        "wait 4\n"
        "tap " + screen.Game(615, 75) + "\n"  // the windmill: its tutorial
        "wait 0.5\n"
        "tap " + screen.Game(615, 75) + "\n"  // through the tutorial's hole: the sweep
        "wait 2.5\n"
        "tap " + screen.Sdk(360 - 220 + 110 * (stars == 3 ? 1 : 0), 660) + "\n"  // star 2 (or 1)
        "wait 0.3\n"
        "tap " + screen.Sdk(360 - 220 + 110 * (stars - 1), 660) + "\n"
        "wait 0.3\n"
        "shot " + Shot(dir, name + "-stars.png") + "\n"
        "tap " + screen.Sdk(360, 505) + "\n"  // OK
        "wait 0.5\n"
        "shot " + Shot(dir, name + "-thanks.png") + "\n";
    std::ofstream(dir.Path() / "script.txt") << script;
    auto options = app::Options::Parse({"--headless", "--game", "crazybomb", "--screen", screen.size, "--data",
                                        data.string(), "--script", (dir.Path() / "script.txt").string()});
    ASSERT_TRUE(options) << options.error();
    ASSERT_EQ(app::Launcher::Run(*options), 0);

    EXPECT_EQ(log.Count("今日展示次数：0，总展示次数：0"), 1) << "the guide was asked for once and let through";
    const std::vector<std::string> store = {"https://store.example.com/store/apps/details?id=com.example.minigames"};
    EXPECT_EQ(engine::Application::OpenedUrls(), stars > 3 ? store : std::vector<std::string>{});
    engine::DataFolder::Set(data);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(sdk::RateGuideModel::RatedKey, -1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(sdk::RateGuideModel::TotalCountKey, 0), 1);
    EXPECT_EQ(fw::Data::Level(), 5);
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
}

// Three stars thank the player without the store; five open the store's page of the app first.
TEST(RateGuideScript, OnAPhoneThreeStarsEndTheGuideWithoutTheStore) { PlayTheRatingLevel({"720x1280", 720, 1280}, 3); }
TEST(RateGuideScript, OnATabletFiveStarsOpenTheStoreAndEndTheGuide) { PlayTheRatingLevel({"1536x2048", 1536, 2048}, 5); }

} // namespace
