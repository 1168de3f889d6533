#include "app/Launcher.h"
#include "app/Options.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/Data.h"
#include "framework/JsonHelper.h"
#include "games/popstar/PopStarRecords.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sim/host/HostAppService.h"
#include "sim/servers/SdkRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPacing.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The host app's 880 game coins, which the data folder starts from.
constexpr double kHostCoin = 880;

// The balance on the HUD and the host app's coin in the HUD's form, read at the end of every frame
// of a whole-program run; the hook goes with the run's frame-loop reset, or with this object when
// the run never got that far.
struct CoinWatch {
    std::string start;  // the host's coin at the first frame, in the HUD's form
    std::string hud;
    std::string host;
    double hostCoin = 0;
    int hook = 0;
    std::uint64_t generation = 0;

    CoinWatch() {
        hook = engine::Runtime::AddHook(engine::FramePhase::EndOfFrame, [this] {
            auto* object = engine::GameObject::Find("coinText");
            auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
            auto* service = sim::HostAppService::Current();
            if (!text || !service) return;
            hud = text->GetText();
            hostCoin = service->customCoin;
            host = sdk::DoubleExtensions::ToCurrencyString(service->customCoin * sdk::JQCurrencyMallModel::GameCoinShowRate(), true);
            if (start.empty()) start = host;
        });
        generation = engine::Runtime::Generation();
    }
    ~CoinWatch() {
        if (engine::Runtime::Generation() == generation) engine::Runtime::RemoveHook(hook);
    }
    CoinWatch(const CoinWatch&) = delete;
    CoinWatch& operator=(const CoinWatch&) = delete;
};

// The simulated screen: the pages and the game scale from the 720 x 1280 reference by the height of a
// wider screen, around its middle. The game takes a screen for a tablet by its size in inches, so the
// tablet's dots per inch are a tablet's (768 x 1024 at 132 is a 9.7-inch screen).
struct Screen {
    int width;
    int height;
    int dpi;
    const char* name;
};

std::ostream& operator<<(std::ostream& out, const Screen& screen) { return out << screen.name; }

// A pop-star player who went through the tutorial before and left a level on a board of vertical
// pairs: the columns' pairs take turns in three colours, (x + 2 * pair) mod 3, so no pair touches
// another of its colour, neither on the board as laid nor after any columns to the left of a column
// have dropped by one pair. Tapping the bottom star of each column from left to right clears one
// pair a tap, and after a round of ten the board is the same pattern again: fifty sure clearings.
struct ScriptedPlayer {
    Screen screen;
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    std::filesystem::path data = dir.Path() / "data";

    ScriptedPlayer(Screen on, bool boxesAtFirstAsk) : screen(on) {
        engine::DataFolder::Set(data);
        fw::Data::SetPopStarGuideDazi(-1);
        std::vector<games::_PopStarBubble> board;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y) board.push_back({x, y, (x + 2 * (y / 2)) % 3, 0});
        fw::Data::SetPopStarStarts(fw::JsonHelper::ToJson(board));
        engine::PlayerPrefs::Close();
        engine::DataFolder::Set({});
        if (boxesAtFirstAsk) {
            // This account's rules open the bubble, float and pop-up boxes at their first ask.
            auto rules = sim::SdkRoutes::DefaultEnterSdk();
            for (auto& scene : rules["gameSceneConfigList"]) {
                const std::string code = scene["gameCode"];
                if (code == "Openbox__bubble" || code == "Openbox__float" || code == "Openbox__popup") scene["firstTimes"] = 1;
            }
            sim::Servers::GetAccount().With([&](sim::Account::Data& account) { account.values["enter_sdk"] = rules; });
        }
    }
    ~ScriptedPlayer() { sim::Servers::GetAccount().Reset(); }

    // The program itself, headless on the screen, playing pop star against the stand-ins; the frames
    // wait for the network, so the waits are game time.
    int Run(const std::string& text, std::vector<std::string> extra = {}) {
        testsupport::NetPacedFrames paced;
        const auto script = dir.Path() / "play.txt";
        std::ofstream(script) << text;
        std::vector<std::string> args = {"--headless", "--game", "popstar", "--data", data.string(), "--script", script.string(),
                                         "--screen", std::to_string(screen.width) + "x" + std::to_string(screen.height),
                                         "--dpi", std::to_string(screen.dpi)};
        args.insert(args.end(), extra.begin(), extra.end());
        auto options = app::Options::Parse(args);
        EXPECT_TRUE(options) << options.error();
        return options ? app::Launcher::Run(*options) : -1;
    }

    // A tap at a point of the reference screen, where it lies on this one.
    std::string Tap(float x, float y) const {
        const float scale = std::min(static_cast<float>(screen.width) / 720, static_cast<float>(screen.height) / 1280);
        const float atX = static_cast<float>(screen.width) / 2 + scale * (x - 360);
        const float atY = static_cast<float>(screen.height) / 2 + scale * (y - 640);
        return "tap " + std::to_string(std::lround(atX)) + " " + std::to_string(std::lround(atY)) + "\n";
    }

    // The tap on the bottom star of a column, then the wait for the pair above to fall into its place.
    std::string Clear(int column) const { return Tap(54.0f + 68.0f * static_cast<float>(column), 80) + "wait 0.8\n"; }
    std::string ClearColumns(int from, int to) const {
        std::string text;
        for (int x = from; x <= to; ++x) text += Clear(x);
        return text;
    }

    // Where the shots go: the folder MINIGAMES_KEEP_SHOTS names, else the test's own; the screen's
    // name ends the file's.
    std::string Shot(const std::string& name) const {
        const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS");
        const std::filesystem::path base = folder ? std::filesystem::path(folder) : dir.Path();
        return "shot " + (base / (name + "-" + screen.name + ".png")).string() + "\n";
    }
    std::string ShotName(const std::string& name) const { return name + "-" + screen.name + ".png"; }

    // The game coins won in the run, read from the data folder.
    double Won() {
        engine::DataFolder::Set(data);
        const double coin = sdk::JQCurrencyMallModel::GameCoin();
        engine::PlayerPrefs::Close();
        engine::DataFolder::Set({});
        return coin - kHostCoin;
    }

    // The first log line at or after `from` that holds `text`; the number of lines when none does.
    size_t Find(const std::string& text, size_t from = 0) const {
        const auto& lines = log.Lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return lines.size();
    }
};

class RewardBoxesScript : public testing::TestWithParam<Screen> {};

// Pop star asks for the bubble box every 5 clearings, the float box every 10 and the pop-up box
// every 13. The player clears pair after pair; each box comes at its count and is taken: its advert
// plays and the reward dialog pays (the bubble's reward doubled by a second advert).
TEST_P(RewardBoxesScript, EachBoxComesAfterItsCountOfClearingsAndPaysAfterItsAdvert) {
    ScriptedPlayer player(GetParam(), true);
    CoinWatch coins;
    std::string script = "wait 2\n" + player.Tap(360, 440) + "wait 2\n";  // Play
    script += player.ClearColumns(0, 3) + player.Shot("box-4");
    script += player.Clear(4) + player.Shot("box-bubble");
    script += "wait 1\n" + player.Tap(360, 640) + "wait 3\n" + player.Shot("box-bubble-paid");  // the bubble, mid-screen
    script += player.Tap(360, 450) + "wait 3\n" + player.Shot("box-bubble-doubled");  // Double
    script += player.Tap(360, 450) + "wait 1\n";                                      // Claim
    script += player.ClearColumns(5, 8) + player.Shot("box-9");
    script += player.Clear(9) + player.Shot("box-float");
    // In from the left edge over the props' row: four seconds on it passes this point.
    script += "wait 4\n" + player.Tap(342, 860) + "wait 3\n" + player.Shot("box-float-paid");
    script += player.Tap(628, 988) + "wait 1\n";  // the dialog's close
    script += player.ClearColumns(0, 1) + player.Shot("box-12");
    script += player.Clear(2) + player.Shot("box-popup");
    script += "wait 0.5\n" + player.Tap(360, 760) + "wait 4\n" + player.Shot("box-popup-paid");  // the gift, its pulse
    script += player.Tap(628, 988) + "wait 1\n" + player.Shot("box-after");
    ASSERT_EQ(player.Run(script), 0);

    // Each box opened with the clearing that reached its count, not before: between the shots
    // taken after the clearing before and after that clearing.
    struct Box { const char* before; const char* page; const char* after; const char* placement; };
    const Box boxes[] = {{"box-4", "page_show 属性：{\"page_name\":\"bubblebox\"}", "box-bubble", "\"pageName\":\"BubbleBox\""},
                         {"box-9", "page_show 属性：{\"page_name\":\"floatbox\"}", "box-float", "\"pageName\":\"FloatBox\""},
                         {"box-12", "page_show 属性：{\"page_name\":\"popbox\"}", "box-popup", "\"pageName\":\"PopupBox\""}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.page);
        const size_t before = player.Find(player.ShotName(box.before));
        const size_t shown = player.Find(box.page, before);
        EXPECT_LT(before, shown);
        EXPECT_LT(shown, player.Find(player.ShotName(box.after), before));
        EXPECT_EQ(player.log.Count(box.page), 1);
        // Paid once, after its advert.
        const size_t advert = player.Find("[device] playAd", shown);
        EXPECT_LT(advert, player.Find("reward_get, 属性：{" + std::string(box.placement), shown));
        EXPECT_EQ(player.log.Count("reward_get, 属性：{" + std::string(box.placement)), 1);
    }
    EXPECT_EQ(player.log.Count("reward_double_get, 属性：{\"pageName\":\"BubbleBox\"}"), 1);
    // Four rewards of 1.00 to 1.50 game coins, the host app holding what the HUD shows.
    const double won = player.Won();
    EXPECT_GE(won, 4.0);
    EXPECT_LE(won, 6.0);
    EXPECT_DOUBLE_EQ(coins.hostCoin, kHostCoin + won);
    EXPECT_EQ(coins.hud, coins.host);
    EXPECT_NE(coins.hud, coins.start);
}

// The slot's entrance on the HUD opens it; the spin is bought with an advert, the three reels stop
// on one award and, a second later, the reward dialog pays without a second advert.
TEST_P(RewardBoxesScript, TheSlotsEntranceOpensItAndASpinPays) {
    ScriptedPlayer player(GetParam(), false);
    CoinWatch coins;
    std::string script = "wait 2\n" + player.Tap(360, 440) + "wait 2\n";       // Play
    script += player.Tap(70, 1110) + "wait 1\n" + player.Shot("slot-open");  // the slot's entrance
    // Spin: the advert, then three reels of 4 s each, 0.3 s apart.
    script += player.Tap(360, 300) + "wait 7.3\n" + player.Shot("slot-stopped");
    script += "wait 1.5\n" + player.Shot("slot-paid");
    script += player.Tap(628, 988) + "wait 1\n" + player.Shot("slot-after");
    ASSERT_EQ(player.Run(script), 0);
    const size_t shown = player.Find("page_show 属性：{\"page_name\":\"slot\"}");
    const size_t advert = player.Find("[device] playAd", shown);
    const size_t stopped = player.Find(player.ShotName("slot-stopped"), advert);
    EXPECT_LT(shown, advert);
    EXPECT_LT(stopped, player.Find("reward_get, 属性：{\"pageName\":\"Slot\"}", stopped));
    EXPECT_EQ(player.Find("[device] playAd", advert + 1), player.log.Lines().size()) << "one advert, for the spin";
    const double won = player.Won();
    EXPECT_GE(won, 1.0);
    EXPECT_LE(won, 1.5);
    EXPECT_DOUBLE_EQ(coins.hostCoin, kHostCoin + won);
    EXPECT_EQ(coins.hud, coins.host);
    EXPECT_NE(coins.hud, coins.start);
}

// The player leaves for the host app for longer than the offline box's interval (45 s against 30)
// and comes back; on the game's next start from the host's list the offline box welcomes them, and
// the gift they pick pays after its advert.
TEST_P(RewardBoxesScript, TheOfflineBoxWelcomesAPlayerBackFromTheHostApp) {
    ScriptedPlayer player(GetParam(), false);
    CoinWatch coins;
    // The device's clock moves with the frames and by the time away, so that 45 s away are 45 s.
    engine::Clock::SetFixed(engine::Clock::UtcNowMilliseconds());
    std::string script = "wait 2\n" + player.Tap(360, 440) + "wait 2\n";  // Play
    script += "away 45\nwait 1\n" + player.Shot("offline-back");
    script += player.Tap(60, 1220) + "wait 1\n";                        // Pause
    script += player.Tap(360, 500) + "wait 4\n" + player.Shot("offline-box");  // Home: the host's list picks pop star
    script += player.Tap(360, 600) + "wait 1\n" + player.Shot("offline-pick");  // the middle gift
    script += "wait 4.5\n" + player.Shot("offline-paid");
    script += player.Tap(628, 988) + "wait 1\n" + player.Shot("offline-after");
    ASSERT_EQ(player.Run(script, {"--back-to-app", "chooser"}), 0);
    const size_t back = player.Find("the app focus status:True");
    EXPECT_LT(player.Find("the app focus status:False"), back);
    EXPECT_EQ(player.Find("page_show 属性：{\"page_name\":\"offlinebox\"}"), player.Find("page_show 属性：{\"page_name\":\"offlinebox\"}", back))
        << "not before the trip away";
    const size_t shown = player.Find("page_show 属性：{\"page_name\":\"offlinebox\"}");
    EXPECT_LT(player.Find("[host] back to the host app: the game chooser", back), shown);
    EXPECT_LT(shown, player.Find(player.ShotName("offline-box"), back));
    EXPECT_LT(player.Find("[device] playAd", shown), player.Find("reward_get, 属性：{\"pageName\":\"OfflineBox\"}", shown));
    const double won = player.Won();
    EXPECT_GE(won, 1.0);
    EXPECT_LE(won, 1.5);
    EXPECT_DOUBLE_EQ(coins.hostCoin, kHostCoin + won);
    EXPECT_EQ(coins.hud, coins.host);
    EXPECT_NE(coins.hud, coins.start);
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardBoxesScript,
                         testing::Values(Screen{720, 1280, 320, "phone"}, Screen{768, 1024, 132, "tablet"}),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace
