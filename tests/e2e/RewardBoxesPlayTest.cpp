#include "app/Launcher.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ServerHosts.h"
#include "engine/testing/Harness.h"
#include "engine/threads/MainThreadQueue.h"
#include "framework/Data.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/SlotModel.h"
#include "sdk/pages/boxes/JQSlotView.h"
#include "sim/Standins.h"
#include "sim/host/HostAppService.h"
#include "sim/servers/SdkRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using games::PopStarBubbleComponent;
using sdk::SceneCommonType;
using sdk::SceneType;
using sdk::SDKUIManager;

// A pop-star game in one process with the stand-in device, host app and servers, played by taps on
// the screen: the player clears the biggest group there is until a box comes.
struct BoxesGame {
    engine::testing::Harness game;
    testsupport::LogCapture log;

    BoxesGame() {
        fw::Data::SetPopStarGuideDazi(-1);
        auto url = sim::Servers::Start();
        EXPECT_TRUE(url) << url.error();
        if (url) engine::ServerHosts::SetBaseUrl(*url);
        // This account's rules open each box at its first ask, so that a short game meets them all.
        auto rules = sim::SdkRoutes::DefaultEnterSdk();
        for (auto& scene : rules["gameSceneConfigList"]) {
            const std::string code = scene["gameCode"];
            if (code == "Openbox__bubble" || code == "Openbox__float" || code == "Openbox__popup") scene["firstTimes"] = 1;
        }
        sim::Servers::GetAccount().With([&](sim::Account::Data& data) { data.values["enter_sdk"] = rules; });
        sim::StandinOptions standins;
        standins.gameIndex = 2;
        standins.backToApp = sim::BackToAppAction::Chooser;
        standins.chooserScene = app::kLauncherScene;
        EXPECT_TRUE(sim::Standins::Install(standins));
        app::Launcher::RegisterScenes();
        engine::NativeBridge::Install();
        engine::MainThreadQueue::Install();
        game.LoadScene(app::kLauncherScene);
        game.Step(3);
    }
    ~BoxesGame() {
        sim::Servers::GetAccount().Reset();
        sim::Servers::Stop();
    }

    bool Shown(SceneType type) { return SDKUIManager::Instance()->IsShow(type); }
    bool Shown(SceneCommonType type) { return SDKUIManager::Instance()->GetView(type) != nullptr; }

    // The biggest group of touching stars of one colour, as a player sees it; false when none is left.
    bool TapBiggestGroup() {
        auto* board = PopStarBubbleComponent::Instance.Get();
        if (!board) return false;
        auto colour = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= 10 || y >= 10) return -1;
            auto star = board->At(x, y);
            return star ? star->color : -1;
        };
        int bestSize = 1, bestX = -1, bestY = -1;
        std::set<int> seen;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                if (colour(x, y) < 0 || seen.contains(x * 10 + y)) continue;
                std::vector<std::pair<int, int>> open{{x, y}};
                seen.insert(x * 10 + y);
                int size = 0;
                while (!open.empty()) {
                    auto [cx, cy] = open.back();
                    open.pop_back();
                    ++size;
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int nx = cx + dx, ny = cy + dy;
                        if (colour(nx, ny) == colour(x, y) && !seen.contains(nx * 10 + ny)) {
                            seen.insert(nx * 10 + ny);
                            open.push_back({nx, ny});
                        }
                    }
                }
                if (size > bestSize) {
                    bestSize = size;
                    bestX = x;
                    bestY = y;
                }
            }
        }
        if (bestX < 0) return false;
        game.Tap({54.0f + 68.0f * static_cast<float>(bestX), 80.0f + 72.0f * static_cast<float>(bestY)});
        return true;
    }

    // Plays on, level after level, until one of the boxes not yet taken is open (the player lets
    // the others be); None after `taps` taps.
    SceneType PlayUntilABox(const std::set<SceneType>& taken, int taps) {
        for (int i = 0; i < taps; ++i) {
            for (auto type : {SceneType::BubbleBox, SceneType::FloatBox, SceneType::PopupBox})
                if (Shown(type) && !taken.contains(type)) return type;
            if (!TapBiggestGroup()) {
                // The level is over: on to the next one, or the same again after a missed goal.
                game.Step(3);
                if (!game.TapObject("NextGameBtn") && !game.TapObject("AgainBtn")) return SceneType::None;
                game.Step(2.5f);
                continue;
            }
            // The stars clear and fall; the board takes taps again once they have settled.
            game.Step(0.5f);
            for (int wait = 0; wait < 40 && !PopStarBubbleComponent::canProp; ++wait) game.Step(0.1f);
            game.Step(0.2f);
        }
        return SceneType::None;
    }

    // The balance on the HUD and the host app's coin, in the HUD's form.
    std::string HudCoin() { return game.FindText("coinText"); }
    static std::string HostCoin() {
        auto* host = sim::HostAppService::Current();
        return sdk::DoubleExtensions::ToCurrencyString(host->customCoin * sdk::JQCurrencyMallModel::GameCoinShowRate(), true);
    }
};

// Each box is asked for after its count of clearings (bubble 5, float 10, pop-up 13), the count
// starting again after every refusal; this account's rules open each at its first ask. The player
// takes each box, watches its advert and is paid.
TEST(RewardBoxesPlay, PopStarBoxesComeAfterTheirTapsAndPayThroughTheRewardDialog) {
    BoxesGame run;
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "PopStar");
    ASSERT_TRUE(run.game.TapObject("PlayBtn"));
    run.game.Step(2);
    std::set<SceneType> paid;
    while (paid.size() < 3) {
        const SceneType box = run.PlayUntilABox(paid, 150);
        ASSERT_NE(box, SceneType::None) << "boxes paid so far: " << paid.size();
        SCOPED_TRACE(sdk::ToString(box));
        const double before = sdk::JQCurrencyMallModel::GameCoin();
        if (box == SceneType::BubbleBox) {
            run.game.Step(1);
            ASSERT_TRUE(run.game.TapObject("BubbleBtn"));
        } else if (box == SceneType::FloatBox) {
            run.game.Step(3);  // in from beyond the screen's edge
            ASSERT_TRUE(run.game.TapObject("FloatBoxBtn"));
        } else {
            run.game.Step(0.5f);
            ASSERT_TRUE(run.game.TapObject("BoxBtn"));
            run.game.Step(1);
        }
        run.game.Step(3);  // the advert loads, plays and closes
        EXPECT_FALSE(run.Shown(box));
        ASSERT_TRUE(run.Shown(SceneCommonType::RewardView)) << "the advert played and the dialog pays";
        const double reward = sdk::JQCurrencyMallModel::GameCoin() - before;
        EXPECT_GE(reward, 0.995);
        EXPECT_LE(reward, 1.505);
        if (box == SceneType::BubbleBox) {
            // The rules allow the double: the player takes it, then claims.
            ASSERT_TRUE(run.game.TapObject("DoubleBtn"));
            run.game.Step(3);
            EXPECT_GT(sdk::JQCurrencyMallModel::GameCoin() - before, reward + 0.99);
            ASSERT_TRUE(run.game.TapObject("ClaimBtn"));
        } else {
            ASSERT_TRUE(run.game.TapObject("CloseBtn"));
        }
        run.game.Step(1);
        EXPECT_FALSE(run.Shown(SceneCommonType::RewardView));
        EXPECT_EQ(run.HudCoin(), run.HostCoin());
        paid.insert(box);
    }
}

// The slot's entrance on the HUD opens it; the spin is bought with an advert, every reel stops on
// the award the model drew, the reward comes without a second advert and the visit's one spin
// closes the page.
TEST(RewardBoxesPlay, TheSlotsEntranceOpensItAndASpinStopsOnTheAwardAndPays) {
    BoxesGame run;
    ASSERT_TRUE(run.game.TapObject("PlayBtn"));
    run.game.Step(2);
    ASSERT_TRUE(run.game.TapObject("SlotEntrance"));
    run.game.Step(1);
    ASSERT_TRUE(run.Shown(SceneType::Slot));
    const double before = sdk::JQCurrencyMallModel::GameCoin();
    ASSERT_TRUE(run.game.TapObject("SpinBtn"));
    run.game.Step(2.5f);  // the advert
    EXPECT_FALSE(run.Shown(SceneCommonType::RewardView));
    run.game.Step(4.8f);  // three reels, 0.3 s apart, 4 s each
    auto* page = SDKUIManager::Instance()->GetView(SceneType::Slot);
    ASSERT_TRUE(page);
    const std::string award = std::to_string(sdk::SlotModel::Instance()->awardId);
    auto* slot = page->GetComponent<sdk::JQSlotView>();
    for (auto* reel : {slot->match1.Get(), slot->match2.Get(), slot->match3.Get()}) {
        for (auto& item : reel->machineItemList) {
            if (item->data.id == award) {
                EXPECT_NEAR(item->GetTransform()->LocalPosition().y, 0, 0.01f);
            }
        }
    }
    run.game.Step(1.5f);
    ASSERT_TRUE(run.Shown(SceneCommonType::RewardView));
    EXPECT_FALSE(run.Shown(SceneType::Slot)) << "the visit's one spin is done";
    const double reward = sdk::JQCurrencyMallModel::GameCoin() - before;
    EXPECT_GE(reward, 0.995);
    EXPECT_LE(reward, 1.505);
    ASSERT_TRUE(run.game.TapObject("CloseBtn"));
    run.game.Step(1);
    EXPECT_EQ(run.HudCoin(), run.HostCoin());
}

// The player leaves for the host app for longer than the box's interval, comes back, and enters the
// game again from the host's list: the offline box welcomes them and pays a picked gift.
TEST(RewardBoxesPlay, TheOfflineBoxWelcomesAPlayerBackFromTheHostApp) {
    BoxesGame run;
    ASSERT_TRUE(run.game.TapObject("PlayBtn"));
    run.game.Step(2);
    EXPECT_FALSE(run.Shown(SceneType::OfflineBox)) << "not on the first start of this device";
    engine::Runtime::SendApplicationFocus(false);
    run.game.Step(45);
    engine::Runtime::SendApplicationFocus(true);
    run.game.Step(1);
    ASSERT_TRUE(run.game.TapObject("PauseBtn"));
    run.game.Step(1);
    ASSERT_TRUE(run.game.TapObject("AgainBtn"));  // back to the host's game list, which picks pop star
    run.game.Step(4);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "PopStar");
    ASSERT_TRUE(run.Shown(SceneType::OfflineBox));
    const double before = sdk::JQCurrencyMallModel::GameCoin();
    ASSERT_TRUE(run.game.TapObject("Gift2Btn"));
    run.game.Step(2.2f);  // the gift moves to the middle and opens
    EXPECT_FALSE(run.Shown(SceneType::OfflineBox));
    run.game.Step(3);  // the advert
    ASSERT_TRUE(run.Shown(SceneCommonType::RewardView));
    EXPECT_GE(sdk::JQCurrencyMallModel::GameCoin() - before, 0.995);
    ASSERT_TRUE(run.game.TapObject("CloseBtn"));
    run.game.Step(1);
    EXPECT_EQ(run.HudCoin(), run.HostCoin());
}

} // namespace
