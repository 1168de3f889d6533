#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/Data.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sim/servers/SdkRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The program itself, headless on the 720 x 1280 phone, playing pop star against the stand-ins,
// driven by a script of taps and drags; the frames wait for the network, so the waits are game time.
int RunScript(const std::filesystem::path& data, const std::filesystem::path& script, const std::string& text) {
    testsupport::NetPacedFrames paced;
    std::ofstream(script) << text;
    auto options = app::Options::Parse({"--headless", "--game", "popstar", "--data", data.string(), "--script", script.string()});
    EXPECT_TRUE(options) << options.error();
    return options ? app::Launcher::Run(*options) : -1;
}

// Where the shots go: the folder MINIGAMES_KEEP_SHOTS names, else the test's own.
std::string Shot(const testsupport::TempDir& dir, const char* name) {
    const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
    const std::filesystem::path base = folder ? std::filesystem::path(folder) : dir.Path();
    return (base / name).string();
}

// A data folder of a player who went through the pop-star tutorial before.
std::filesystem::path PlayerPastTheTutorial(const testsupport::TempDir& dir) {
    const auto data = dir.Path() / "data";
    engine::DataFolder::Set(data);
    fw::Data::SetPopStarGuideDazi(-1);
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
    return data;
}

// What the run left from outside the program: `cards` scratched and paid (adverts watched, cards
// finished, the day's count) and the host app's 880 game coins raised by a box reward of 1.00 to
// 1.50 a card.
void ExpectCardsPaid(const testsupport::LogCapture& log, const std::filesystem::path& data, int cards) {
    EXPECT_EQ(log.Count("scratch_buttom_click"), cards) << "no card past the visit's or the day's";
    EXPECT_EQ(log.Count("\"is_sucessful\":\"1\""), cards);
    EXPECT_EQ(log.Count("scartch_finished"), cards);
    engine::DataFolder::Set(data);
    const double won = sdk::JQCurrencyMallModel::GameCoin() - 880;
    EXPECT_GE(won, 1.0 * cards);
    EXPECT_LE(won, 1.5 * cards);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ScratchCard_current_level", 0), cards);
    engine::PlayerPrefs::Close();
    engine::DataFolder::Set({});
}

// The stand-in servers give the scratch card one card a visit and a doubling. The player opens it
// from the game screen's entrance, unlocks the card by a watched advert, scratches the cover off
// in five strokes and, a second after the three award cells light up, the reward dialog pays;
// closing it ends the visit, the page having closed after its one card.
TEST(ScratchCardScript, ACardOpenedFromTheGameIsUnlockedByAnAdvertScratchedToItsEndAndPaid) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const auto data = PlayerPastTheTutorial(dir);
    const std::string script =
        "wait 2\n"
        "tap 360 440\n"  // Play
        "wait 1.5\n"
        "tap 190 1110\n"  // the scratch card's entrance
        "wait 1\n"
        "shot " + Shot(dir, "scratch-locked.png") + "\n"
        "tap 360 500\n"  // Unlock: the advert plays
        "wait 3\n"
        "drag 90 420 630 420 0.4\n"
        "drag 90 500 630 500 0.4\n"
        "drag 90 580 630 580 0.4\n"
        "drag 90 660 630 660 0.4\n"
        "drag 90 740 630 740 0.4\n"
        "wait 1.5\n"
        "shot " + Shot(dir, "scratch-paid.png") + "\n"
        "tap 628 988\n"  // the reward dialog's close: the reward is taken
        "wait 1\n"
        "shot " + Shot(dir, "scratch-after.png") + "\n";
    ASSERT_EQ(RunScript(data, dir.Path() / "scratch.txt", script), 0);
    EXPECT_EQ(log.Count("scratch_start"), 1);
    ExpectCardsPaid(log, data, 1);
}

// This account's rules give three cards a visit but two a day. The player scratches the first card,
// is paid, and the next card is laid, locked again; the second is unlocked, scratched and paid, and
// the visit ends there, at the day's cap: no third card, and the entrance offers no more today.
TEST(ScratchCardScript, TheNextCardIsLaidAfterAPayoutAndTheVisitEndsAtTheDaysCap) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const auto data = PlayerPastTheTutorial(dir);
    auto rules = sim::SdkRoutes::DefaultEnterSdk();
    for (auto& scene : rules["gameSceneConfigList"]) {
        if (scene["gameCode"] == "LuckyScratch") {
            scene["levelMaxPerRound"] = 3;
            scene["levelMaxPerDay"] = 2;
        }
    }
    sim::Servers::GetAccount().With([&](sim::Account::Data& account) { account.values["enter_sdk"] = rules; });
    const std::string scratch =
        "drag 90 420 630 420 0.4\n"
        "drag 90 500 630 500 0.4\n"
        "drag 90 580 630 580 0.4\n"
        "drag 90 660 630 660 0.4\n"
        "drag 90 740 630 740 0.4\n"
        "wait 1.5\n";
    const std::string script =
        "wait 2\n"
        "tap 360 440\n"  // Play
        "wait 1.5\n"
        "tap 190 1110\n"  // the scratch card's entrance
        "wait 1\n"
        "tap 360 500\n"  // Unlock: the advert plays
        "wait 3\n" + scratch +
        "tap 628 988\n"  // the reward dialog's close
        "wait 1\n"
        "shot " + Shot(dir, "scratch-next.png") + "\n"
        "tap 360 500\n"
        "wait 3\n" + scratch +
        "tap 628 988\n"
        "wait 1\n"
        "shot " + Shot(dir, "scratch-capped.png") + "\n"
        "tap 190 1110\n"  // the entrance again, the same day
        "wait 1\n"
        "tap 360 500\n"  // where the unlock button would be: nothing plays
        "wait 3\n";
    ASSERT_EQ(RunScript(data, dir.Path() / "scratch.txt", script), 0);
    sim::Servers::GetAccount().Reset();
    ExpectCardsPaid(log, data, 2);
}

} // namespace
