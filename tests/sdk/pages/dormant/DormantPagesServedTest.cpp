// The sign-in page and the turntable switched on (a test's switch), against the stand-in servers:
// the player's taps, the requests they make and what the page shows of the answers.
#include "engine/core/GameObject.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Text.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/ScoreInfoSys.h"
#include "sdk/pages/SettlementModel.h"
#include "sdk/pages/SignInModel.h"
#include "sdk/pages/TurntableModel.h"
#include "sdk/pages/dormant/JQTurntableView.h"
#include "sim/servers/DormantPageRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"
#include "tests/support/sdk/LifeRecorder.h"
#include "tests/support/sdk/ScriptedBridge.h"
#include "tests/support/sim/DeviceWorld.h"
#include "tests/support/sim/ServerSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
using namespace sdk;
using sim::DormantPageRoutes;
using sim::Fault;
using sim::Servers;
using testsupport::LifeRecorder;

struct ServedWorld {
    testsupport::LogCapture log;
    testsupport::ServerSession session;
    testsupport::ScriptedBridge* device = nullptr;
    std::vector<std::pair<std::string, double>> balances;  // what the score system was told

    // Installs the device and the listener before the first frames run, so early calls reach them.
    // The log view is removed at the end, leaving the page under test to take the taps.
    explicit ServedWorld(SceneType page) {
        device = testsupport::ScriptedBridge::Install();
        JQSDK::SwitchDormantPageOnForTests(page);
        // The listener holds this object's address, so the world must stay where it was built and
        // outlive the score messages.
        ScoreInfoSys::scoreSyncListener = [this](const std::string& code, double coin) { balances.emplace_back(code, coin); };
        session.game.Frames(2);
        SDKUIManager::Instance()->DestroyView(SceneType::Log);
    }
    bool Shown(SceneType type) { return SDKUIManager::Instance()->IsShow(type); }
    // Reads what the server now holds for the player, as opposed to what the page shows. A missing
    // key gives a null value.
    json Value(const char* key) {
        return Servers::GetAccount().With([&](sim::Account::Data& d) { return d.values.value(key, json()); });
    }
    // Steps until `done` holds and no request is in flight any more: a server that has counted a
    // request may not have answered it yet, and on a loaded machine the answer comes frames later.
    void Settle(const std::function<bool()>& done) {
        // A wait that runs out is recorded as a failure but doesn't stop the test, so the checks
        // that follow still report.
        EXPECT_TRUE(testsupport::StepUntil(session.game, [&] { return done() && engine::WebRequest::ActiveCount() == 0; }));
        // Gives the page a moment to act on the answer it has just received.
        session.game.Step(0.3f);
    }
    // Paths start below the page's root object. A page that isn't open gives null, so callers must
    // check the result.
    engine::Transform* Part(SceneType type, const std::string& path) {
        auto* page = SDKUIManager::Instance()->GetView(type);
        return page ? page->GetTransform()->Find(path) : nullptr;
    }
    // Asks for activity in the hierarchy, so a part under a hidden parent counts as inactive. So
    // does a part that isn't there at all.
    bool Active(SceneType type, const std::string& path) {
        auto* part = Part(type, path);
        return part && part->GetGameObject()->ActiveInHierarchy();
    }
};

// Waits for the first event of any kind. The listener hears of success and of failure alike, so
// the same helper serves both sorts of test, and the caller reads the outcome from the recorder.
std::shared_ptr<LifeRecorder> ShowSignIn(ServedWorld& world) {
    auto recorder = std::make_shared<LifeRecorder>();
    SignInModel::Instance()->Show(recorder);
    world.Settle([&] { return !recorder->events.empty(); });
    return recorder;
}

TEST(SignInServed, ThePlayerSignsTodayInAndTheCalendarMovesOn) {
    ServedWorld world(SceneType::SignIn);
    // Days are whole days since the epoch, seconds divided by 86400. The player last signed
    // yesterday and has two days signed, so today is the third.
    world.session.Set("checkin_state", {{"day", engine::Clock::UtcNowSeconds() / 86400 - 1}, {"signed", 2}});
    world.session.Set("coin_balance", {{"gold", 100}});
    auto recorder = ShowSignIn(world);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnShow", "OnOpen"}));
    ASSERT_TRUE(world.Shown(SceneType::SignIn));
    EXPECT_FALSE(world.Shown(SceneType::Loading));
    // Item names count from 1 while the model's days count from 0: item3 is day 2.
    EXPECT_TRUE(world.Active(SceneType::SignIn, "Root/ItemLayout/item2/signed"));
    EXPECT_TRUE(world.Active(SceneType::SignIn, "Root/ItemLayout/item3/signFrame")) << "today is the third day";
    // The calendar request is the last one the server received, so its body can be taken from the
    // end of the list.
    EXPECT_EQ(Servers::Requests().back().body, R"({"data": {"gameCode": "Checkin"}})");

    ASSERT_TRUE(world.session.game.TapObject("cliamBtn_click"));
    world.Settle([&] { return !world.balances.empty(); });
    // The listener is told the new total and not the gain: 100 held plus 30 won makes 130.
    EXPECT_EQ(world.balances, (std::vector<std::pair<std::string, double>>{{"gold", 130}})) << "day 3 pays 30 gold";
    EXPECT_EQ(world.Value("coin_balance"), json({{"gold", 130}}));
    EXPECT_TRUE(world.Active(SceneType::SignIn, "Root/ItemLayout/item3/signed"));
    EXPECT_FALSE(world.Active(SceneType::SignIn, "Root/ItemLayout/item3/signFrame"));
    EXPECT_FALSE(world.Active(SceneType::SignIn, "Root/cliamBtn_click")) << "nothing more to claim today";
    // The reported day counts from 0, so the third day goes out as 2.
    EXPECT_EQ(world.device->Last("buttom_click"), R"({"page_name":"check-in","buttom_stutas":"2","check-day":"2"})");

    ASSERT_TRUE(world.session.game.TapObject("CloseBtn"));
    world.session.game.Frames(2);
    EXPECT_FALSE(world.Shown(SceneType::SignIn));
    // Tomorrow the fourth day is open.
    engine::Clock::SetFixed(engine::Clock::UtcNowMilliseconds() + 86400 * 1000LL);
    ShowSignIn(world);
    // Three days are signed by now, which makes day 3, the fourth, the current one, not yet
    // checked.
    EXPECT_EQ(SignInModel::Instance()->config->currentDay, 3);
    EXPECT_EQ(SignInModel::Instance()->config->checkedToday, 0);
}

// Logs in with three settings of the two switches; the calendar may be requested and opened only
// when both are on.
TEST(SignInServed, TheLoginOpensTheCalendarOnlyWhenSwitchedOnAndAskedTo) {
    struct Case { bool switchedOn, autoPop; };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.switchedOn) + " " + std::to_string(c.autoPop));
        testsupport::LogCapture log;
        // Built by hand in place of ServedWorld, whose constructor would switch the page on in
        // every case.
        testsupport::ServerSession session;
        testsupport::InstallDevice();
        if (c.switchedOn) JQSDK::SwitchDormantPageOnForTests(SceneType::SignIn);
        SDKConfig::Instance()->sceneCfg.isAutoPopSignIn = c.autoPop;
        bool loggedIn = false;
        // The failure callback only records the failure. The assertion on loggedIn is what then
        // ends the test.
        JQSDK::SDKInit([&](const LoginInfo&) { loggedIn = true; }, [] { FAIL() << "the login failed"; }, false);
        ASSERT_TRUE(testsupport::StepUntil(session.game, [&] { return loggedIn; }));
        const bool asked = c.switchedOn && c.autoPop;
        // When no calendar is expected the condition holds at once, and the half second below is
        // the time in which a wrongly opened one would show.
        testsupport::StepUntil(session.game, [&] { return !asked || SDKUIManager::Instance()->IsShow(SceneType::SignIn); });
        session.game.Step(0.5f);
        // The request count catches a calendar that was asked for but never shown, which the view
        // check alone would miss.
        EXPECT_EQ(Servers::HitCount("POST", DormantPageRoutes::CheckinStartPath), asked ? 1 : 0);
        EXPECT_EQ(SDKUIManager::Instance()->IsShow(SceneType::SignIn), asked);
        EXPECT_EQ(SignInModel::Instance()->isAutoShow, asked);
        // The SDK's state is global, so it is cleared before the next case sets its own switches.
        JQSDK::ResetForTests();
    }
}

// Three requests fail on the way; the fourth succeeds but brings a calendar that cannot be laid
// out. The listener must see the same result each time.
TEST(SignInServed, ACalendarThatFailsOrCannotBeShownTellsTheListenerAndOpensNothing) {
    struct Case { const char* name; std::function<void(ServedWorld&)> setUp; };
    const Case cases[] = {
        {"status 500", [](auto&) { Servers::SetFault("POST", DormantPageRoutes::CheckinStartPath, Fault::Status(500)); }},
        {"malformed JSON", [](auto&) { Servers::SetFault("POST", DormantPageRoutes::CheckinStartPath, Fault::MalformedJson()); }},
        {"dropped connection", [](auto&) { Servers::SetFault("POST", DormantPageRoutes::CheckinStartPath, Fault::DropConnection()); }},
        {"six days", [](ServedWorld& w) {
             // Takes one award off the default calendar. The answer is still well formed, so the
             // page's own check of the day count is what refuses it.
             json awards = DormantPageRoutes::DefaultCheckinAwards();
             awards.erase(awards.size() - 1);
             w.session.Set("checkin_awards", awards);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServedWorld world(SceneType::SignIn);
        // The fault goes in before the page is asked for, because it must hit the very request
        // that opens the calendar.
        c.setUp(world);
        auto recorder = ShowSignIn(world);
        // A failure is the only event: the listener must not hear of a showing or an opening
        // first.
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnFail "}));
        EXPECT_FALSE(world.Shown(SceneType::SignIn));
        EXPECT_FALSE(world.Shown(SceneType::Loading)) << "the loading page goes with the request";
    }
}

// The calendar opens normally and only the claim fails, once by the server's own rule and once by
// a fault.
TEST(SignInServed, AClaimTheServerRefusesLeavesThePageAsItWasAndClosable) {
    for (const char* fault : {"refused", "status 500"}) {
        SCOPED_TRACE(fault);
        ServedWorld world(SceneType::SignIn);
        ShowSignIn(world);
        ASSERT_TRUE(world.Shown(SceneType::SignIn));
        // Marks today as signed on the server after the page has loaded, so the page still offers
        // a claim that the server must turn down.
        if (std::string(fault) == "refused")  // signed from another device meanwhile
            world.session.Set("checkin_state", {{"day", engine::Clock::UtcNowSeconds() / 86400}, {"signed", 1}});
        else
            Servers::SetFault("POST", DormantPageRoutes::CheckinFinishedPath, Fault::Status(500));
        ASSERT_TRUE(world.session.game.TapObject("cliamBtn_click"));
        // Waits until the claim was counted and answered, so the checks see the page after the
        // refusal and not before it.
        world.Settle([] { return Servers::HitCount("POST", DormantPageRoutes::CheckinFinishedPath) == 1; });
        world.session.game.Step(0.5f);
        EXPECT_TRUE(world.balances.empty());
        // The frame stays on the first day: the page may move on only after an accepted claim.
        EXPECT_TRUE(world.Active(SceneType::SignIn, "Root/ItemLayout/item1/signFrame"));
        ASSERT_TRUE(world.session.game.TapObject("CloseBtn"));
        world.session.game.Frames(2);
        EXPECT_FALSE(world.Shown(SceneType::SignIn));
    }
}

// Gives null when the wheel didn't open, which the failure tests rely on. A caller that wants the
// events passes its own recorder; otherwise each call makes a new one.
JQTurntableView* ShowWheel(ServedWorld& world, std::shared_ptr<LifeRecorder> recorder = std::make_shared<LifeRecorder>()) {
    TurntableModel::Instance()->Show(recorder);
    world.Settle([&] { return !recorder->events.empty(); });
    auto* page = SDKUIManager::Instance()->GetView(SceneType::Turntable);
    return page ? page->GetComponent<JQTurntableView>() : nullptr;
}

// A tap on the spin button and the advert watched to its end.
void Spin(ServedWorld& world) {
    // An assertion that fails here leaves only this helper; the calling test goes on with its own
    // checks.
    ASSERT_TRUE(world.session.game.TapObject("SpinBtn"));
    world.session.game.Frames(1);
    world.device->Watch();
    const int before = Servers::HitCount("POST", DormantPageRoutes::WheelFinishedPath);
    world.Settle([&] { return Servers::HitCount("POST", DormantPageRoutes::WheelFinishedPath) > before; });
}

// Follows a whole spin: the tap, the advert, the server's draw, the turning wheel and the payout
// on the settlement page.
TEST(TurntableServed, ASpinWinsTheSectorTheServerDrawsAndPaysItOnTheSettlementPage) {
    ServedWorld world(SceneType::Turntable);
    world.session.Set("coin_balance", {{"gold", 40}});
    world.session.Set("lucky_wheel_next", 4);  // the server's draw: sector 5, 100 gold
    auto recorder = std::make_shared<LifeRecorder>();
    auto* view = ShowWheel(world, recorder);
    ASSERT_TRUE(view);
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnShow", "OnOpen"}));
    EXPECT_EQ(view->items.size(), 8u);
    EXPECT_EQ(TurntableModel::Instance()->SceneConfig->levelMaxPerDay, DormantPageRoutes::DefaultSpinsPerDay);

    Spin(world);
    // The wheel turns for SpinSeconds; the extra 1.2 seconds leave time for the settlement page to
    // open.
    world.session.game.Step(JQTurntableView::SpinSeconds + 1.2f);
    // The page locks itself for the spin and must be free again once the prize is shown.
    EXPECT_FALSE(view->isLockView);
    ASSERT_TRUE(world.Shown(SceneType::Settlement));
    EXPECT_EQ(SettlementModel::Instance()->Data()->award.amount, 100);
    // The last message carries the new total, 40 held plus 100 won.
    EXPECT_EQ(world.balances.back(), (std::pair<std::string, double>{"gold", 140}));
    EXPECT_EQ(world.Value("coin_balance"), json({{"gold", 140}}));
    EXPECT_EQ(TurntableModel::Instance()->currentLevel(), 1);
    // The won sector rests under the pointer: its amount is the wheel's highest text.
    auto* won = view->items[4]->awardText->GetTransform();
    for (auto& item : view->items) {
        if (item.Get() == view->items[4].Get()) continue;
        // The comparison is strict, so a wheel that stops between two sectors, with both texts at
        // one height, fails as well.
        EXPECT_LT(item->awardText->GetTransform()->Position().y, won->Position().y);
    }
}

// Opens a good wheel each time and then makes the spin fail in a different way. The wheel must
// unlock, pay nothing and still close.
TEST(TurntableServed, ASpinTheServerRefusesOrFailsLeavesTheWheelClosable) {
    struct Case { const char* name; std::function<void(ServedWorld&)> setUp; };
    const Case cases[] = {
        {"no spin left today", [](ServedWorld& w) {
             // Records five spins taken today, which leaves the server none to grant.
             w.session.Set("lucky_wheel_taken", {{"day", engine::Clock::UtcNowSeconds() / 86400}, {"count", 5}});
         }},
        {"status 500", [](auto&) { Servers::SetFault("POST", DormantPageRoutes::WheelFinishedPath, Fault::Status(500)); }},
        {"malformed JSON", [](auto&) { Servers::SetFault("POST", DormantPageRoutes::WheelFinishedPath, Fault::MalformedJson()); }},
        {"an award on no sector", [](ServedWorld& w) {
             // The wheel changed after the page laid its sectors: the answer's award is not on it.
             json sectors = DormantPageRoutes::DefaultLuckyWheelAwards();
             // The open page knows sector 0 by its old id. With the draw forced to 0, the answer
             // names an id that matches no laid sector, so there is nowhere for the wheel to stop.
             sectors[0]["id"] = "new";
             w.session.Set("lucky_wheel_awards", sectors);
             w.session.Set("lucky_wheel_next", 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServedWorld world(SceneType::Turntable);
        auto* view = ShowWheel(world);
        ASSERT_TRUE(view);
        // Runs after the wheel is shown, unlike in the calendar's failure test, so that the
        // opening succeeds and only the spin meets the fault.
        c.setUp(world);
        Spin(world);
        world.session.game.Step(0.5f);
        EXPECT_FALSE(view->isLockView);
        EXPECT_FALSE(world.Shown(SceneType::Settlement));
        // No score message may arrive, whichever way the spin failed.
        EXPECT_TRUE(world.balances.empty());
        ASSERT_TRUE(world.session.game.TapObject("BackBtn"));
        world.session.game.Frames(2);
        EXPECT_FALSE(world.Shown(SceneType::Turntable));
    }
}

// Tries a wheel with too few sectors and one with too many. The listener must hear of the failure,
// and neither the page nor the loading view may remain.
TEST(TurntableServed, AWheelThatCannotBeLaidIsNotOpened) {
    struct Case { const char* name; json sectors; };
    json thirteen = json::array();
    // Each of the thirteen sectors is well formed with its own id, so their number alone is the
    // reason for the refusal.
    for (int i = 0; i < 13; ++i) thirteen.push_back({{"id", std::to_string(i)}, {"sysCode", "gold"}, {"amount", 1}});
    const Case cases[] = {{"no sectors", json::array()}, {"thirteen sectors", thirteen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServedWorld world(SceneType::Turntable);
        world.session.Set("lucky_wheel_awards", c.sectors);
        auto recorder = std::make_shared<LifeRecorder>();
        EXPECT_FALSE(ShowWheel(world, recorder));
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"OnFail "}));
        EXPECT_FALSE(world.Shown(SceneType::Loading));
    }
}

} // namespace
