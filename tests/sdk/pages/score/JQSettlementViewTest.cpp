/*
 * Shows awards on the settlement page and checks doubling, closing and what is reported on the
 * way. SettlementWorld sets up the simulated game service and a scripted device, then listens for
 * closes and balances. Show() hands the page an award directly, while the service keeps its own
 * balance and awards, which decide the answer to a doubling request. TakeDouble() taps the main
 * button and waits for the advert and the request, so the service's state or a fault must be
 * arranged before it.
 */
#include "engine/core/GameObject.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/ScoreInfoSys.h"
#include "sdk/pages/SettlementModel.h"
#include "sim/DeviceScript.h"
#include "sim/device/SdkDeviceService.h"
#include "sim/servers/RewardRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
using sdk::SceneType;
using sdk::SettlementModel;

// A player shown an achievement award of 30 gold on a balance of 130, granted by the stand-in game
// service, on a drawn screen; the device service plays adverts as the script says.
struct SettlementWorld {
    testsupport::LogCapture log;
    testsupport::ServerSession session;
    sim::SdkDeviceService* device = nullptr;
    int closes = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // owns this world's listeners
    // Kept in order of arrival, so a test can check the first balance and the latest one.
    std::vector<std::pair<std::string, double>> balances;  // what the score system was told

    explicit SettlementWorld(const std::string& script = "", int width = 720, int height = 1280)
        : session({.render = true, .screenWidth = width, .screenHeight = height}) {
        // A script that cannot be parsed stops the set-up at value(). The pointer kept here is a
        // plain one for reading reports; it does not own the service.
        device = sim::SdkDeviceService::Install(sim::DeviceScript::Parse(script).value()).value().get();
        // The 130 already holds the 30 of the award, so a doubling adds 30 once more and ends at
        // 160.
        session.Set("coin_balance", {{"gold", 130}});
        session.Set("scene_awards", {{"Achievement", {{"id", "a1"}, {"sysCode", "gold"}, {"amount", 30}, {"doubles", 1}}}});
        // The model is shared and the lambda captures this world, so the listener is registered
        // under alive, which goes when the world goes.
        SettlementModel::Instance()->closeCallback.Add(alive, [this] { ++closes; });
        // There is one slot for this listener, and each new world puts its own in place of the
        // last.
        sdk::ScoreInfoSys::scoreSyncListener = [this](const std::string& code, double coin) { balances.emplace_back(code, coin); };
        session.game.Frames(2);
    }
    void Show(int doubles, int interstitial, SceneType scene = SceneType::Achievement) {
        sdk::RZDataCommon award;
        award.award.sysCode = award.userCoin.sysCode = "gold";
        award.award.amount = 30;
        award.award.doubles = doubles;
        award.userCoin.coin = 130;
        // A negative number leaves the award without any advert settings, which is not the same as
        // settings with an interstitial of 0.
        if (interstitial >= 0) award.ads = sdk::RZAds{.interstitial = interstitial};
        SettlementModel::Instance()->Show(award, scene, nullptr);
        session.game.Step(0.5f);
    }
    bool Open() { return sdk::SDKUIManager::Instance()->IsShow(SceneType::Settlement); }
    // False for an object that is missing as well as for one hidden by itself or by a parent.
    bool Active(const char* name) {
        auto* object = engine::GameObject::Find(name);
        return object && object->ActiveInHierarchy();
    }
    std::string Text(const char* name) { return session.game.FindText(name); }
    // Counts log lines, so the type has to be spelt as it is logged: "reward", but "Interstitial".
    int Adverts(const char* type) { return log.Count("adType = " + std::string(type)); }
    // A report without the is_double field counts under the empty string, which is how tests ask
    // for events that carry none.
    int Reports(const std::string& name, const std::string& isDouble) {
        int n = 0;
        for (const auto& r : device->reports)
            n += r.name == name && r.values.value("is_double", std::string()) == isDouble;
        return n;
    }
    // The main button, then the advert and the request run out.
    void TakeDouble() {
        ASSERT_TRUE(session.game.TapObject("GetBtn"));
        session.game.Step(4);
        // The view stays locked while the doubling is under way, so the unlock marks its end. The
        // view is read without a null check, so this helper suits only a page that stays open
        // after the tap.
        testsupport::StepUntil(session.game, [] { return !sdk::SDKUIManager::Instance()->GetView(SceneType::Settlement)->GetComponent<sdk::JQView>()->isLockView; });
    }
};

TEST(SettlementPage, ADoubleAfterAWatchedAdvertShowsTheSumAndTheServersBalanceAndClosesWithoutAnInterstitial) {
    SettlementWorld world;
    world.Show(1, 1);
    ASSERT_TRUE(world.Open());
    EXPECT_EQ(world.Text("AwardTxt"), "30");
    EXPECT_EQ(world.Text("BalanceTxt"), "130");
    EXPECT_TRUE(world.Active("PlayIcon"));
    EXPECT_TRUE(world.Active("DoubleIcon"));
    EXPECT_TRUE(world.Active("CloseBtn"));
    // One entry: showing the award announces the balance once, before anything is doubled.
    EXPECT_EQ(world.balances, (std::vector<std::pair<std::string, double>>{{"gold", 130}})) << "the balance reaches the score system";
    world.TakeDouble();
    EXPECT_EQ(world.Adverts("reward"), 1);
    // The doubling is the latest request, and it names only the game code. No amount is sent, so
    // the sum shown next comes from the service.
    EXPECT_EQ(json::parse(sim::Servers::Requests().back().body), (json{{"data", {{"gameCode", "Achievement"}}}}));
    // 30 and 30 more make 60, and the balance goes from 130 to 160.
    EXPECT_EQ(world.Text("AwardTxt"), "60");
    EXPECT_EQ(world.Text("BalanceTxt"), "160");
    EXPECT_EQ(world.balances.back(), (std::pair<std::string, double>{"gold", 160}));
    EXPECT_FALSE(world.Active("PlayIcon")) << "doubled: nothing more to double";
    EXPECT_FALSE(world.Active("CloseBtn"));
    // The plain award and the doubled one are reported separately.
    EXPECT_EQ(world.Reports("reward_receive", "0"), 1);
    EXPECT_EQ(world.Reports("reward_receive", "1"), 1);
    EXPECT_EQ(world.Reports("sdk_double_reward", ""), 1);

    // The same button as before, but with nothing left to double it closes the page instead of
    // playing an advert.
    ASSERT_TRUE(world.session.game.TapObject("GetBtn"));
    world.session.game.Step(0.5f);
    EXPECT_FALSE(world.Open());
    EXPECT_EQ(world.Adverts("Interstitial"), 0) << "a doubled award closes at once";
    EXPECT_EQ(world.closes, 1);
}

TEST(SettlementPage, ARefusalOrAFailureOfTheDoubleLeavesTheShownAwardAndOnlyTheRefusalTakesTheOfferAway) {
    struct Case {
        const char* name;
        // Runs after the world's constructor, so it replaces the awards set there.
        std::function<void(SettlementWorld&)> arrange;
        bool stillOffered;
    };
    // The first row leaves the service no award to double, and only this answer withdraws the
    // offer. The second has an award whose amount is no number; the last two get no usable answer
    // at all. Those three could succeed on another try, so the offer stays.
    const Case cases[] = {
        {"202104", [](SettlementWorld& w) { w.session.Set("scene_awards", json::object()); }, false},
        {"other refusal", [](SettlementWorld& w) {
             w.session.Set("scene_awards", {{"Achievement", {{"sysCode", "gold"}, {"amount", "x"}, {"doubles", 1}}}});
         }, true},
        {"transport", [](SettlementWorld&) {
             sim::Servers::SetFault("POST", sim::RewardRoutes::DoublesPath, sim::Fault::Status(503));
         }, true},
        {"dropped", [](SettlementWorld&) {
             sim::Servers::SetFault("POST", sim::RewardRoutes::DoublesPath, sim::Fault::DropConnection());
         }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettlementWorld world;
        c.arrange(world);
        // Without an interstitial, half a second is enough for the withdrawn row to close below.
        world.Show(1, -1);
        world.TakeDouble();
        EXPECT_EQ(world.Text("AwardTxt"), "30");
        EXPECT_EQ(world.Text("BalanceTxt"), "130");
        // The double mark and the decline button go together: with no offer there is nothing to
        // decline, and the main button does the closing.
        EXPECT_EQ(world.Active("DoubleIcon"), c.stillOffered);
        EXPECT_EQ(world.Active("CloseBtn"), c.stillOffered);
        EXPECT_EQ(world.Reports("reward_receive", "1"), 0);
        ASSERT_TRUE(world.session.game.TapObject("GetBtn"));
        world.session.game.Step(0.5f);
        if (c.stillOffered) {
            // One advert from TakeDouble() and one from this tap, which could not start if the
            // view were still locked.
            EXPECT_EQ(world.Adverts("reward"), 2) << "the page is usable again";
        } else {
            EXPECT_FALSE(world.Open()) << "the main button now takes the award";
        }
    }
}

TEST(SettlementPage, AnUndoubledCloseMayPlayAnInterstitialFirstAndAMissedAdvertAsksNothing) {
    {
        // The script ends the rewarded advert at this place without a reward.
        SettlementWorld world("ad Achievement closed");
        world.Show(1, 1);
        world.TakeDouble();
        EXPECT_EQ(sim::Servers::HitCount("POST", sim::RewardRoutes::DoublesPath), 0) << "no reward, no request";
        ASSERT_TRUE(world.session.game.TapObject("CloseBtn"));
        // Two frames are enough to start the interstitial but not to finish it; the three seconds
        // further down let it run out, and only then does the page close.
        world.session.game.Frames(2);
        EXPECT_TRUE(world.Open()) << "open while the interstitial plays";
        EXPECT_EQ(world.Adverts("Interstitial"), 1);
        EXPECT_EQ(world.Reports("buttom_click_cancel", ""), 1);
        world.session.game.Step(3);
        EXPECT_FALSE(world.Open());
        EXPECT_EQ(world.closes, 1);
    }
    {
        // Not doublable: neither mark nor decline button; the main button closes at once.
        SettlementWorld world;
        // The award asks for an interstitial but allows no doubling, so the tap skips the rewarded
        // advert.
        world.Show(0, 1);
        EXPECT_FALSE(world.Active("PlayIcon"));
        EXPECT_FALSE(world.Active("DoubleIcon"));
        EXPECT_FALSE(world.Active("CloseBtn"));
        ASSERT_TRUE(world.session.game.TapObject("GetBtn"));
        world.session.game.Frames(2);
        EXPECT_EQ(world.Adverts("reward"), 0);
        EXPECT_EQ(world.Adverts("Interstitial"), 1);
    }
}

TEST(SettlementPage, NoAwardChangesNothingAndAPageWithoutAGameCodeIsNeverDoubledUnderAnotherPagesCode) {
    SettlementWorld world;
    // An empty award is turned away before the scene is taken over, so sceneType keeps its None.
    SettlementModel::Instance()->Show(std::nullopt, SceneType::Slot, nullptr);
    EXPECT_FALSE(world.Open());
    EXPECT_EQ(SettlementModel::Instance()->sceneType, SceneType::None);
    EXPECT_EQ(world.log.Count("postData is null"), 1);

    // A normal page comes first so that the shared model has just held the code "Achievement",
    // which the next page must not inherit.
    world.Show(1, -1, SceneType::Achievement);
    ASSERT_TRUE(world.session.game.TapObject("CloseBtn"));
    world.session.game.Step(0.5f);
    // The loading page has no game code: its doubling is refused here, not sent as "Achievement".
    world.Show(1, -1, SceneType::Loading);
    EXPECT_EQ(SettlementModel::Instance()->sceneType, SceneType::Loading);
    world.TakeDouble();
    EXPECT_EQ(sim::Servers::HitCount("POST", sim::RewardRoutes::DoublesPath), 0);
    EXPECT_EQ(world.Text("AwardTxt"), "30");
    EXPECT_TRUE(world.Open());
}

TEST(SettlementPage, ThePageIsWholeAndTappableOnAPhoneAndATablet) {
    struct Case { int width, height; const char* shot; };
    for (const Case c : {Case{720, 1280, "settlement-phone.png"}, Case{1536, 2048, "settlement-tablet.png"}}) {
        SCOPED_TRACE(c.shot);
        SettlementWorld world("", c.width, c.height);
        world.Show(1, -1);
        world.session.game.Frames(1);
        if (const char* folder = std::getenv("MINIGAMES_KEEP_SHOTS")) world.session.game.Screenshot(std::string(folder) + "/" + c.shot);
        for (const char* name : {"Title", "AwardTxt", "BalanceTxt", "GetBtn", "CloseBtn"}) {
            const auto point = world.session.game.ScreenPointOf(name);
            ASSERT_TRUE(point) << name;
            EXPECT_TRUE(point->x > 0 && point->x < c.width && point->y > 0 && point->y < c.height) << name;
        }
        // The tap has to reach the button and close the page, which shows more than its position
        // does.
        ASSERT_TRUE(world.session.game.TapObject("CloseBtn"));
        world.session.game.Step(0.5f);
        EXPECT_FALSE(world.Open());
    }
}

} // namespace
