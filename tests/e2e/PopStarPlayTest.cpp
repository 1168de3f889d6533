#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ServerHosts.h"
#include "engine/testing/Harness.h"
#include "engine/threads/MainThreadQueue.h"
#include "framework/Data.h"
#include "framework/UIComponent.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/popstar/UIPopStar.h"
#include "games/shell/GameManager.h"
#include "sim/Standins.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

namespace {

using games::PopStarBubbleComponent;

// The program in one process with its stand-ins, played by taps on the screen as a player plays it;
// leaving the game returns to the launcher, which loads the game again.
struct PopStarGame {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    testsupport::TempDir dir;

    // `tutorialDone`: a player who went through the tutorial before; `deviceScript`: the device
    // service's scripted answers.
    explicit PopStarGame(bool tutorialDone = true, const std::string& deviceScript = {}) {
        if (tutorialDone) fw::Data::SetPopStarGuideDazi(-1);
        auto url = sim::Servers::Start();
        EXPECT_TRUE(url) << url.error();
        if (url) engine::ServerHosts::SetBaseUrl(*url);
        sim::StandinOptions standins;
        if (!deviceScript.empty()) {
            std::ofstream(dir.Path() / "device.txt") << deviceScript;
            standins.deviceScript = (dir.Path() / "device.txt").string();
        }
        standins.backToApp = sim::BackToAppAction::Chooser;
        standins.chooserScene = app::kLauncherScene;
        EXPECT_TRUE(sim::Standins::Install(standins));
        app::Launcher::RegisterScenes();
        engine::NativeBridge::Install();
        engine::MainThreadQueue::Install();
        game.LoadScene(app::kLauncherScene);
        game.Step(3);
    }
    ~PopStarGame() { sim::Servers::Stop(); }

    // Star (x, y) on the 720 x 1280 phone: the lower-left star at (54, 80), the pitch 68 x 72.
    void TapStar(int x, int y) { game.Tap({54.0f + 68.0f * static_cast<float>(x), 80.0f + 72.0f * static_cast<float>(y)}); }

    void Play() {
        ASSERT_TRUE(game.TapObject("PlayBtn"));
        game.Step(2);
    }

    // The colours of the board, column by column, -1 for an empty cell.
    std::vector<int> Colours() const {
        std::vector<int> colours;
        auto* board = PopStarBubbleComponent::Instance.Get();
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                auto star = board ? board->At(x, y) : nullptr;
                colours.push_back(star ? star->color : -1);
            }
        }
        return colours;
    }
};

// The first level's authored board is four 5 x 5 blocks of two colours. Three taps clear it: the
// lower-left block (25 stars, 3125 points), then the 50 stars of the other colour that meet once
// the upper block has fallen (12500), then the last 25 (3125); the empty board adds 1150.
TEST(PopStarPlay, TheFirstLevelIsPlayedToItsEndTheScoreShownIsTheRulesAndTheNextLevelStarts) {
    PopStarGame run;
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "PopStar");
    run.Play();
    EXPECT_EQ(run.game.FindText("LvTxt"), "1");
    run.TapStar(2, 2);
    run.game.Step(2);
    EXPECT_EQ(run.game.FindText("NowTxt"), "3125");
    run.TapStar(2, 2);
    run.game.Step(2.5f);
    EXPECT_EQ(run.game.FindText("NowTxt"), "15625");
    run.TapStar(2, 2);
    run.game.Step(3);
    EXPECT_EQ(run.game.FindText("NowTxt"), "19900") << "3125 + 12500 + 3125 + the empty board's 1150";
    EXPECT_EQ(fw::Data::PopStarLevel(), 1);
    EXPECT_EQ(run.log.Count("[host] sdkGameLevel"), 1);
    ASSERT_TRUE(run.game.TapObject("NextGameBtn"));
    run.game.Step(2);
    EXPECT_EQ(run.game.FindText("LvTxt"), "2");
    EXPECT_EQ(run.game.FindText("GoalTxt"), "3000");
    const auto colours = run.Colours();
    EXPECT_EQ(std::count(colours.begin(), colours.end(), -1), 0) << "the second board is laid in full";
}

TEST(PopStarPlay, LeavingAndStartingAgainLaysTheSavedBoardExactly) {
    PopStarGame run;
    run.Play();
    run.TapStar(2, 2);
    run.game.Step(2);
    const auto before = run.Colours();
    ASSERT_EQ(std::count(before.begin(), before.end(), -1), 25);
    // Leave through the pause dialog's button that returns to the host app.
    ASSERT_TRUE(run.game.TapObject("PauseBtn"));
    run.game.Step(1);
    ASSERT_TRUE(run.game.TapObject("AgainBtn"));
    run.game.Step(4);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "PopStar") << "the host chose the game again";
    run.Play();
    EXPECT_EQ(run.Colours(), before);
    EXPECT_EQ(run.game.FindText("NowTxt"), "3125");
}

} // namespace

namespace {

bool OverlayOpen() {
    auto* stack = fw::UIComponent::instance.Get();
    return stack && stack->HaveUI(fw::_UIType::UIPopStarGuide);
}

// A fresh install: the first board teaches the bomb, the refresh and the brush, each step pointed at
// through the overlay's hole, and nothing but the pointed-at target takes a tap meanwhile.
TEST(PopStarPlay, TheTutorialRunsFromTheFirstStartToItsEndByTapsAloneAndNeverAgain) {
    PopStarGame run(false);
    run.Play();
    ASSERT_TRUE(OverlayOpen());
    EXPECT_EQ(fw::Data::PopStarGuideDazi(), 0);
    EXPECT_EQ(fw::Data::PopStarBombCount(), 3) << "the start screen seeded the stocks";
    run.TapStar(2, 2);
    run.game.Step(1);
    EXPECT_EQ(fw::Data::PopStarNow(), 0) << "the overlay stops taps outside the hole";

    ASSERT_TRUE(run.game.TapObject("BombBtn"));
    EXPECT_EQ(fw::Data::PopStarGuideDazi(), 1);
    auto* board = PopStarBubbleComponent::Instance.Get();
    ASSERT_TRUE(board && board->_guidePopStarBubble);
    ASSERT_TRUE(run.game.TapObject(board->_guidePopStarBubble->_name));
    run.game.Step(1.5f);
    EXPECT_GT(fw::Data::PopStarNow(), 0) << "the bomb went off on the star pointed at";
    EXPECT_EQ(fw::Data::PopStarGuideDazi(), 2);

    ASSERT_TRUE(run.game.TapObject("RefreshBtn"));
    run.game.Step(0.5f);
    EXPECT_EQ(fw::Data::PopStarGuideDazi(), 3);
    EXPECT_EQ(fw::Data::PopStarRefreshCount(), 2);
    ASSERT_TRUE(run.game.TapObject("BrushBtn"));
    EXPECT_EQ(fw::Data::PopStarGuideDazi(), 4);
    ASSERT_TRUE(board->_guidePopStarBubble);
    ASSERT_TRUE(run.game.TapObject(board->_guidePopStarBubble->_name));
    run.game.Step(2);
    EXPECT_EQ(fw::Data::PopStarGuideDazi(), 5);
    EXPECT_FALSE(OverlayOpen()) << "the tutorial is over";

    // A later board of the same install shows no tutorial.
    ASSERT_TRUE(run.game.TapObject("PauseBtn"));
    run.game.Step(0.5f);
    ASSERT_TRUE(run.game.TapObject("HomeBtn"));
    run.game.Step(0.5f);
    run.Play();
    EXPECT_FALSE(OverlayOpen());
}

} // namespace

namespace {

// The props with stock, and refilled by a rewarded advert that rewards, closes early or fails.
TEST(PopStarPlay, EachPropWorksWithStockAndARewardedAdvertRefillsItOnlyWhenItRewards) {
    {
        PopStarGame run;
        run.Play();
        auto* board = PopStarBubbleComponent::Instance.Get();
        ASSERT_TRUE(run.game.TapObject("BombBtn"));
        EXPECT_EQ(board->popStarDownType, games::PopStarDownType::Bomb);
        ASSERT_TRUE(run.game.TapObject("BombBtn"));
        EXPECT_EQ(board->popStarDownType, games::PopStarDownType::Elimination) << "a second tap disarms";
        EXPECT_EQ(fw::Data::PopStarBombCount(), 3) << "arming takes no stock";
        ASSERT_TRUE(run.game.TapObject("BombBtn"));
        run.TapStar(2, 2);  // the middle of the lower-left block of 25
        run.game.Step(2);
        EXPECT_EQ(fw::Data::PopStarBombCount(), 2);
        EXPECT_EQ(board->popStarDownType, games::PopStarDownType::Elimination);
        EXPECT_EQ(fw::Data::PopStarNow(), 5 * 21 * 21) << "the round area of 21 stars, all of one colour or not";
        const auto bombed = run.Colours();
        EXPECT_EQ(std::count(bombed.begin(), bombed.end(), -1), 21);
        ASSERT_TRUE(run.game.TapObject("BrushBtn"));
        const int before = fw::Data::PopStarNow();
        run.TapStar(9, 0);  // the lower-right block's colour: 50 stars, none of them bombed
        run.game.Step(5);  // the last of 50 sparks leaves after 2.5 s and flies at constant speed
        EXPECT_EQ(fw::Data::PopStarBrushCount(), 2);
        EXPECT_EQ(fw::Data::PopStarNow() - before, 5 * 50 * 50) << "the brush took all 50 stars of the colour";
        EXPECT_EQ(run.game.FindText("BrushTxt"), "2");
        ASSERT_TRUE(run.game.TapObject("RefreshBtn"));
        run.game.Step(1);
        EXPECT_EQ(fw::Data::PopStarRefreshCount(), 2);
        EXPECT_EQ(fw::Data::PopStarUseProp2(), 1);
        EXPECT_EQ(run.log.Count("上报事件：skill_click"), 3) << "one report per prop used";
    }
    struct Case { const char* mode; bool rewards; };
    for (const Case c : {Case{"ok", true}, Case{"closed", false}, Case{"fail", false}}) {
        SCOPED_TRACE(c.mode);
        PopStarGame run(true, std::string("ad ") + c.mode + "\n");
        fw::Data::SetPopStarBombCount(0);
        fw::Data::SetPopStarBrushCount(0);
        fw::Data::SetPopStarRefreshCount(0);
        run.Play();
        ASSERT_TRUE(run.game.TapObject("BombBtn"));
        run.game.Step(5);
        EXPECT_EQ(fw::Data::PopStarBombCount(), c.rewards ? 1 : 0);
        if (c.rewards) {
            ASSERT_TRUE(run.game.TapObject("BombBtn"));
            run.TapStar(2, 2);
            run.game.Step(2);
            EXPECT_EQ(fw::Data::PopStarBombCount(), 0) << "the refilled bomb is used like any other";
            EXPECT_EQ(fw::Data::PopStarNow(), 5 * 21 * 21);
            EXPECT_TRUE(games::UIPopStar::Instance->BombBtnTV->ActiveSelf()) << "the advert badge is back";
        }
        ASSERT_TRUE(run.game.TapObject("BrushBtn"));
        run.game.Step(5);
        EXPECT_EQ(fw::Data::PopStarBrushCount(), c.rewards ? 1 : 0);
        ASSERT_TRUE(run.game.TapObject("RefreshBtn"));
        run.game.Step(5);
        EXPECT_EQ(fw::Data::PopStarRefreshCount(), 0) << "the advert refreshes, it gives no stock";
        EXPECT_EQ(fw::Data::PopStarUseProp2(), c.rewards ? 1 : 0);
        EXPECT_EQ(PopStarBubbleComponent::Instance->popStarDownType, games::PopStarDownType::Elimination);
    }
}

} // namespace

namespace {

// The program itself, headless, played by a script of taps on the 720 x 1280 phone; `data` is the
// persistent data folder, which outlives the run as it outlives an app's. The frames wait for the
// network, so the script's waits are game time whatever the machine's load.
int RunScript(const std::filesystem::path& data, const std::filesystem::path& script, const std::string& text) {
    testsupport::NetPacedFrames paced;
    std::ofstream(script) << text;
    auto options = app::Options::Parse({"--headless", "--game", "popstar", "--data", data.string(), "--script", script.string()});
    EXPECT_TRUE(options) << options.error();
    return options ? app::Launcher::Run(*options) : -1;
}

// The same pixels over the grid (the screen's lower 760 rows) in two screenshots.
bool SameGrid(const std::filesystem::path& a, const std::filesystem::path& b) {
    auto first = engine::Texture2D::LoadFromFile(a, "a");
    auto second = engine::Texture2D::LoadFromFile(b, "b");
    if (!first || !second) return false;
    return (*first)->GetPixels(0, 0, 720, 760) == (*second)->GetPixels(0, 0, 720, 760);
}

// A player who went through the tutorial before, with a fresh data folder of their own.
std::filesystem::path TutorialDone(const testsupport::TempDir& dir) {
    const auto data = dir.Path() / "data";
    engine::DataFolder::Set(data);
    fw::Data::SetPopStarGuideDazi(-1);
    engine::PlayerPrefs::Close();
    return data;
}

// The first level's authored board cleared by three script taps on the same star (3125 + 12500 +
// 3125 and the empty board's 1150); the score panel's Next begins the second level.
TEST(PopStarScript, ALevelPlayedByScriptTapsEndsWithTheRulesScoreAndNextBeginsTheFollowingOne) {
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    const auto data = TutorialDone(dir);
    ASSERT_EQ(RunScript(data, dir.Path() / "level.txt",
                        "wait 2\n"
                        "tap 360 440\n"  // Play
                        "wait 1.5\n"
                        "tap 190 224\n"  // star (2, 2): the lower-left block
                        "wait 1.7\n"
                        "tap 190 224\n"  // the 50 stars of the other colour, met once the block above fell
                        "wait 1.7\n"
                        "tap 190 224\n"  // the last 25: the board is empty
                        "wait 1.5\n"
                        "tap 360 370\n"  // Next on the score panel
                        "wait 0.5\n"),
              0);
    EXPECT_EQ(log.Count("game_pass"), 2) << "two reports of the one level passed";
    EXPECT_EQ(log.Count("\"level\":\"1\""), 3) << "game_pass 1 twice, then game_in 1 for the second level";
    engine::DataFolder::Set(data);
    EXPECT_EQ(fw::Data::PopStarLevel(), 1);
    EXPECT_EQ(fw::Data::PopStarNow(), 19900);
    EXPECT_EQ(fw::Data::_PopStarNow(), 19900) << "the score kept at the passed level";
    engine::DataFolder::Set({});
}

// A board left through the pause dialog's button that returns to the host is laid again, star for
// star, by Play at the next start.
TEST(PopStarScript, ABoardLeftThroughThePauseDialogComesBackExactlyAtTheNextStart) {
    testsupport::TempDir dir;
    const auto data = TutorialDone(dir);
    const auto before = dir.Path() / "before.png", after = dir.Path() / "after.png";
    ASSERT_EQ(RunScript(data, dir.Path() / "leave.txt",
                        "wait 2\n"
                        "tap 360 440\n"  // Play
                        "wait 1.5\n"
                        "tap 190 224\n"  // the lower-left block goes
                        "wait 2\n"
                        "shot " + before.string() + "\n"
                        "tap 60 1220\n"  // pause
                        "wait 0.5\n"
                        "tap 360 500\n"  // the dialog's button that leaves the game
                        "wait 0.5\n"),
              0);
    engine::DataFolder::Set(data);
    EXPECT_FALSE(fw::Data::PopStarStarts().empty()) << "leaving saved the board";
    engine::PlayerPrefs::Close();
    ASSERT_EQ(RunScript(data, dir.Path() / "again.txt",
                        "wait 2\n"
                        "tap 360 440\n"  // Play lays the saved board
                        "wait 1.5\n"
                        "shot " + after.string() + "\n"),
              0);
    EXPECT_TRUE(SameGrid(before, after)) << "the board came back star for star";
    engine::DataFolder::Set({});
}

} // namespace
