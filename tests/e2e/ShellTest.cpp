#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ServerHosts.h"
#include "engine/testing/Harness.h"
#include "engine/threads/MainThreadQueue.h"
#include "games/shell/GameManager.h"
#include "sdk/core/SDKGaming.h"
#include "sim/Standins.h"
#include "sim/servers/Servers.h"
#include "engine/render/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The program as a player meets it: the shell logs in through the device stand-in and loads the
// game the host stand-in chooses; what the player sees is read back from the screenshots. The frames
// wait for the network, so the shots show the same moment of game time on a loaded machine.
class ShellRun {
public:
    int Run(std::vector<std::string> extra, const std::string& deviceScript = {}, const std::string& script = {}) {
        std::vector<std::string> args = {"--headless", "--data", (dir.Path() / "data").string()};
        if (!deviceScript.empty()) {
            std::ofstream(dir.Path() / "device.txt") << deviceScript;
            args.insert(args.end(), {"--device-script", (dir.Path() / "device.txt").string()});
        }
        if (!script.empty()) {
            std::ofstream(dir.Path() / "script.txt") << script;
            args.insert(args.end(), {"--script", (dir.Path() / "script.txt").string()});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        auto options = app::Options::Parse(args);
        EXPECT_TRUE(options) << options.error();
        return options ? app::Launcher::Run(*options) : -1;
    }

    std::string Shot(const std::string& name) const { return (dir.Path() / name).string(); }

    // The colour of a screen pixel of a shot (origin bottom-left), as 0..255 channels.
    engine::Color32 Pixel(const std::string& name, int x, int y) const {
        std::ifstream file(dir.Path() / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        engine::Texture2D picture(2, 2);
        EXPECT_TRUE(picture.LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) << name;
        return picture.GetPixel32(x, y);
    }

    testsupport::TempDir dir;
    testsupport::LogCapture log;
    testsupport::NetPacedFrames paced;
};

bool Near(engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// The foot of each game's root view (its backdrop runs from this colour at the bottom up to the
// top's), and the splash before any game shows.
const engine::Color32 kCashRainGround{5, 51, 31, 255};
// Crazy bomb opens its start screen over the root view once the login succeeded.
const engine::Color32 kCrazyBombGround{51, 20, 77, 255};
const engine::Color32 kCrazyBombRoot{41, 15, 61, 255};
// Pop star opens its start screen over the root view.
const engine::Color32 kPopStarGround{26, 31, 82, 255};

TEST(Shell, LogsInOnceAndShowsTheGameTheHostChooses) {
    struct Case { std::vector<std::string> args; std::string deviceScript; engine::Color32 ground; };
    const Case cases[] = {
        {{}, "", kPopStarGround},                              // the host's own choice: pop star
        {{"--game", "crazybomb"}, "", kCrazyBombGround},
        {{}, "game-index 1\n", kCrazyBombGround},
        {{"--game", "cashrain"}, "", kCashRainGround},
    };
    for (const auto& c : cases) {
        ShellRun run;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "90", "--shot-at", "1", "--screenshot", run.Shot("first.png"),
                                 "--screenshot", run.Shot("end.png")});
        ASSERT_EQ(run.Run(args, c.deviceScript), 0);
        EXPECT_EQ(run.log.Count("SDKInit"), 1) << "the shell's login is the only one";
        EXPECT_GE(run.log.Count("初始化成功"), 1);
        EXPECT_EQ(run.log.Count("游戏索引超出数组"), 0);
        EXPECT_FALSE(Near(run.Pixel("first.png", 360, 300), c.ground)) << "the splash covers the switch";
        if (c.ground.r != kCashRainGround.r) {
            EXPECT_TRUE(Near(run.Pixel("end.png", 360, 300), c.ground));
        } else {
            // The cash rain asks its service first: until it answers, the loading page stays up.
            EXPECT_GE(run.log.Count("/api/money_rain"), 1);
        }
    }
}

TEST(Shell, AGameIndexOutsideTheThreeLoadsNothingAndSaysSo) {
    for (const char* index : {"3", "-1"}) {
        ShellRun run;
        ASSERT_EQ(run.Run({"--frames", "60", "--screenshot", run.Shot("end.png")}, std::string("game-index ") + index + "\n"), 0);
        EXPECT_EQ(run.log.Count("游戏索引超出数组"), 1) << index;
        const auto pixel = run.Pixel("end.png", 360, 300);
        for (const auto& ground : {kCashRainGround, kCrazyBombGround, kCrazyBombRoot, kPopStarGround}) EXPECT_FALSE(Near(pixel, ground));
    }
}

TEST(Shell, AFailedLoginShowsTheRetryPanelWhoseButtonLogsInAgain) {
    ShellRun run;
    // Every login fails here: each tap on the panel's button is one more login, and one more panel.
    const std::string script =
        "wait 2\n"
        "shot " + run.Shot("failed.png") + "\n"
        "tap 360 535\n"
        "wait 0.2\n"
        "shot " + run.Shot("shrinking.png") + "\n"
        "wait 2\n"
        "shot " + run.Shot("again.png") + "\n";
    ASSERT_EQ(run.Run({"--game", "crazybomb"}, "login fail\n", script), 0);
    EXPECT_EQ(run.log.Count("InitOver"), 1);
    EXPECT_EQ(run.log.Count("SDKInit"), 2);
    EXPECT_EQ(run.log.Count("initerror"), 2);
    // The panel's orange button shows over the game after each failure and shrinks away on the tap.
    const engine::Color32 button{250, 158, 41, 255};
    EXPECT_TRUE(Near(run.Pixel("failed.png", 360, 535), button));
    EXPECT_FALSE(Near(run.Pixel("shrinking.png", 360 + 120, 535), button));
    EXPECT_TRUE(Near(run.Pixel("again.png", 360, 535), button));
    EXPECT_TRUE(Near(run.Pixel("again.png", 360, 10), kCrazyBombRoot)) << "the game loaded meanwhile";
}

// The cash rain's service fails every state request: the retry dialog shows above the SDK loading
// page and its button sends the request again.
TEST(Shell, TheCashRainsRetryDialogIsTappableAboveTheLoadingPage) {
    ASSERT_TRUE(sim::Servers::Start());
    sim::Servers::SetFault("GET", "/overseas_game_service/api/money_rain", sim::Fault::Status(500));
    ShellRun run;
    const std::string script =
        "wait 3\n"
        "shot " + run.Shot("retry.png") + "\n"
        "tap 360 425\n"
        "wait 3\n"
        "shot " + run.Shot("again.png") + "\n";
    ASSERT_EQ(run.Run({"--game", "cashrain"}, "", script), 0);
    // Sent at the start, again when the configuration succeeded, and once more by the tap.
    EXPECT_EQ(run.log.Count("主界面</color> 返回结果="), 3);
    // The dialog's orange button is seen through the loading page's dim, before and after the retry.
    for (const char* shot : {"retry.png", "again.png"}) {
        const auto pixel = run.Pixel(shot, 360, 425);
        EXPECT_GT(pixel.r, 2 * pixel.b) << shot;
        EXPECT_GT(pixel.r, 120) << shot;
    }
    sim::Servers::ClearFaults();
}

// Leaving a game as its home button does, in one process with the stand-ins, so the scene graph can
// be looked at afterwards.
TEST(Shell, LeavingAGameReturnsToTheHostAndTheChooserKeepsOneShell) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    auto url = sim::Servers::Start();
    ASSERT_TRUE(url) << url.error();
    engine::ServerHosts::SetBaseUrl(*url);
    sim::StandinOptions standins;
    standins.backToApp = sim::BackToAppAction::Chooser;
    standins.chooserScene = app::kLauncherScene;
    ASSERT_TRUE(sim::Standins::Install(standins));
    app::Launcher::RegisterScenes();
    engine::NativeBridge::Install();
    engine::MainThreadQueue::Install();
    game.LoadScene(app::kLauncherScene);
    game.Step(2);
    auto* shell = games::GameManager::Instance.Get();
    ASSERT_TRUE(shell);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "PopStar");
    int cleanUps = 0;
    shell->exitGameCallBack = [&] { ++cleanUps; };

    shell->ExitGame();
    game.Step(2);
    EXPECT_EQ(cleanUps, 1);
    EXPECT_EQ(log.Count("[host] back to the host app: the game chooser"), 1);
    EXPECT_EQ(log.Count("SDKInit"), 1) << "the launcher came back without a second login";
    EXPECT_EQ(games::GameManager::Instance.Get(), shell);
    int shells = 0, hosts = 0;
    for (auto* scene : {engine::SceneManager::GetActiveScene(), engine::SceneManager::DontDestroyOnLoadScene()}) {
        for (auto* object : scene->GetRootGameObjects()) {
            shells += object->Name() == games::GameManager::ObjectName;
            hosts += object->Name() == sdk::SDKGaming::ObjectName;
        }
    }
    EXPECT_EQ(shells, 1);
    EXPECT_EQ(hosts, 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "PopStar") << "the host chose the game again";
    sim::Servers::Stop();
}

} // namespace
