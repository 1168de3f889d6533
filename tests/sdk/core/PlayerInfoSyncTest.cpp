/*
 * Runs the coin, bonus-pool and score stores against simulated servers and checks what callers,
 * listeners and the host app are told, and in which order. Requests are answered while the game is
 * stepped, so a test sets the server's values or faults first, starts the request and then steps
 * until the answer is in. ScoreServers provides the logged-in session and a recording host, and
 * clears the static listeners afterwards. Waiting for a request to be counted is not enough to
 * know its answer has arrived, so some tests run further frames.
 */
#include "engine/net/WebRequest.h"
#include "sdk/bridge/DaziHelperDefault.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/extends/JQBonusPoolModel.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/CustomCoinModel.h"
#include "sim/servers/CoinRoutes.h"
#include "sim/servers/SdkRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/NetWait.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using sdk::CustomCoinModel;
using sdk::JQCurrencyMallModel;
using sdk::PlayerInfo;
using sim::CoinRoutes;
using sim::Servers;

// The host app with fixed balances, recording what it is told.
class Host : public sdk::DaziHelperDefault {
public:
    // Keeps only a reference, so the vector has to outlive the host. ScoreServers owns it and
    // removes the host in its destructor body, before its members are destroyed.
    explicit Host(std::vector<std::string>& told) : told_(told) {}
    engine::Result<double> GetDiamond() override { return 70.0; }
    engine::Result<double> GetBonus() override { return 0.5; }
    void SetCustomCoin(double coin) override { told_.push_back("host custom coin " + std::to_string(coin)); }

private:
    std::vector<std::string>& told_;
};

// The logged-in SDK with a host app of fixed balances; the score store's listeners put back at the end.
struct ScoreServers : testsupport::ServerSession {
    std::vector<std::string> told;

    // The session base is built first, so the login is done before the host is replaced and the
    // config manager is reset.
    ScoreServers() : ServerSession({.scene = ""}) {
        sdk::DaziHelper::SetInstance(std::make_unique<Host>(told));
        sdk::EnterSDKConfigManager::Instance()->Reset();
    }
    // The listeners are static and hold lambdas that refer to a test's local variables, so they
    // must not stay registered for the next test.
    ~ScoreServers() {
        sdk::DaziHelper::SetInstance(nullptr);
        sdk::EnterSDKConfigManager::Instance()->Reset();
        PlayerInfo::scoreSyncListener.Clear();
        PlayerInfo::PlayerWithdrawInfo.reset();
        JQCurrencyMallModel::scoreSyncListener.Clear();
        sdk::JQBonusPoolModel::infoSyncListener.Clear();
    }
    // Returns false if the condition has not become true within the limit, so callers wrap it in
    // ASSERT_TRUE to stop before reading missing results.
    bool Until(const std::function<bool()>& done) { return testsupport::StepUntil(game, done, 10); }
};

TEST(CustomCoin, TheTotalSetsARateOfOneOrMoreAndATakeSetsTheAnsweredBalance) {
    // A display rate of 0 is stored as 1, while 100 is stored as it is.
    struct Case { double rate; double storedRateAfter; };
    for (const Case c : {Case{0, 1}, Case{100, 100}}) {
        SCOPED_TRACE(c.rate);
        ScoreServers world;
        world.Set("custom_coin", 42.5);
        world.Set("custom_coin_display_rate", c.rate);
        std::vector<double> totals;
        CustomCoinModel::ReqTotalCoin([&](double total) { totals.push_back(total); });
        ASSERT_TRUE(world.Until([&] { return !totals.empty(); }));
        // The total is handed over without the rate: at rate 100 the caller still gets 42.5.
        EXPECT_EQ(totals, std::vector<double>{42.5});
        EXPECT_EQ(JQCurrencyMallModel::GameCoinShowRate(), c.storedRateAfter);
    }

    // A take of 50 at show rate 100 hands over 5000 and the balance becomes the server's, not old + 50.
    ScoreServers world;
    JQCurrencyMallModel::SetGameCoinShowRate(100);
    // The local 3 differs from the server's 200 so that the two ways of adding can be told apart:
    // 200 + 50 gives the expected 250, 3 + 50 would give 53.
    JQCurrencyMallModel::SetGameCoin(3);
    world.Set("custom_coin", 200);
    world.Set("custom_coin_take_amount", 50);
    std::vector<double> granted;
    CustomCoinModel::ReqAddCoin([&](double amount) { granted.push_back(amount); });
    ASSERT_TRUE(world.Until([&] { return !granted.empty(); }));
    EXPECT_EQ(granted, std::vector<double>{5000});
    EXPECT_EQ(JQCurrencyMallModel::GameCoin(), 250);
}

TEST(CustomCoin, EveryFailureFinishesOnceWithZeroAndChangesNothing) {
    // Three ways to fail: an error status with a readable body, a body that is not valid JSON, and
    // no answer at all.
    const std::vector<sim::Fault> faults = {sim::Fault::Status(500, R"({"code":1,"msg":"down"})"),
                                            sim::Fault::MalformedJson(), sim::Fault::DropConnection()};
    for (const auto& fault : faults) {
        ScoreServers world;
        // Starts at a balance other than 0, so a failure that wrote its 0 into the store would be
        // noticed.
        JQCurrencyMallModel::SetGameCoin(3);
        Servers::SetFault("POST", CoinRoutes::CustomCoinTakePath, fault);
        Servers::SetFault("POST", CoinRoutes::CustomCoinPath, fault);
        std::vector<double> finished;
        CustomCoinModel::ReqAddCoin([&](double amount) { finished.push_back(amount); });
        CustomCoinModel::ReqTotalCoin([&](double amount) { finished.push_back(amount); });
        ASSERT_TRUE(world.Until([&] { return finished.size() == 2; }));
        // Both requests have finished by now; the extra frames give a second, unwanted callback
        // time to show up in the list.
        world.game.Frames(3);
        EXPECT_EQ(finished, (std::vector<double>{0, 0}));
        EXPECT_EQ(JQCurrencyMallModel::GameCoin(), 3);
        EXPECT_EQ(JQCurrencyMallModel::GameCoinShowRate(), 1);
    }
}

TEST(BonusPool, ReqConfigHandsTheInformationToTheCallerThenToItsListenersAndFailuresToFail) {
    ScoreServers world;
    world.Set("ad_rebate_coin_info", {{"coin", 12}, {"todayBonus", 1.5}, {"yesterdayBonus", 0.5}, {"take", 1}, {"rate", 10000}});
    std::vector<std::string> heard;
    // Listener and caller write to the same list, so its order shows that the caller is served
    // first.
    sdk::JQBonusPoolModel::infoSyncListener.Add([&](const sdk::JQAdRebateCoinInfo& info) {
        heard.push_back("listener " + std::to_string(info.coin));
    });
    sdk::JQBonusPoolModel::Instance()->ReqConfig(
        [&](const sdk::JQAdRebateCoinInfo& info) {
            heard.push_back("success " + std::to_string(info.coin) + " take " + std::to_string(info.take) + " rate " +
                            std::to_string(info.rate));
        },
        [&](const std::string& why) { heard.push_back("fail " + why); });
    ASSERT_TRUE(world.Until([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"success 12.000000 take 1 rate 10000", "listener 12.000000"}));
    EXPECT_EQ(Servers::HitCount("GET", CoinRoutes::AdRebateCoinInfoPath), 1);

    // A refusal fails with the server's msg; a missing fail action is skipped; nobody else hears it.
    heard.clear();
    // The HTTP status is 200, so the refusal can be seen only from the code 7 in the body.
    Servers::SetFault("GET", CoinRoutes::AdRebateCoinInfoPath, sim::Fault::Status(200, R"({"code":7,"msg":"closed"})"));
    // The success action is null here and both actions are null in the next call, so each missing
    // action has to be skipped without a crash. The listener added above is still registered and
    // must stay silent.
    sdk::JQBonusPoolModel::Instance()->ReqConfig(nullptr, [&](const std::string& why) { heard.push_back("fail " + why); });
    sdk::JQBonusPoolModel::Instance()->ReqConfig(nullptr, nullptr);
    // The server counting the third request is not yet its answer arriving: wait for both answers.
    ASSERT_TRUE(world.Until([&] {
        return Servers::HitCount("GET", CoinRoutes::AdRebateCoinInfoPath) == 3 && engine::WebRequest::ActiveCount() == 0;
    }));
    world.game.Frames(5);
    EXPECT_EQ(heard, std::vector<std::string>{"fail closed"});
}

TEST(ScoreStore, TheFirstSynchronisationTellsHostPoolAndGameCoinInOrderAndTakesTheCustomTotal) {
    ScoreServers world;
    // Switches the balance scene on; without it the synchronisation does nothing.
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;
    world.Set("ad_rebate_coin_info", {{"coin", 12}, {"todayBonus", 1.5}, {"yesterdayBonus", 0.5}, {"take", 0}});
    nlohmann::json enterSdk = sim::SdkRoutes::DefaultEnterSdk();
    // Makes the synchronisation ask for the custom-coin total, which brings the stored 5 to the
    // server's 80.
    enterSdk["needCustomCoin"] = 1;
    world.Set("enter_sdk", enterSdk);
    world.Set("custom_coin", 80);
    JQCurrencyMallModel::SetGameCoin(5);
    // Drops what the host was told during the set-up, so the indexes below start with the
    // synchronisation itself.
    world.told.clear();
    // These listeners write to the same vector as the host, which is what makes the order between
    // host, score and game coin visible.
    PlayerInfo::scoreSyncListener.Add([&](double coin, double bonus) {
        world.told.push_back("score " + std::to_string(coin) + " " + std::to_string(bonus));
    });
    JQCurrencyMallModel::scoreSyncListener.Add([&](double shown) { world.told.push_back("game coin " + std::to_string(shown)); });

    PlayerInfo::InitUserScoreInfo();
    // Waits for both results, the new coin total and the withdrawal information, as either may
    // come last.
    ASSERT_TRUE(world.Until([&] { return JQCurrencyMallModel::GameCoin() == 80 && PlayerInfo::PlayerWithdrawInfo; }));
    world.game.Frames(3);
    // The host's balances and the stored game coin at once; then, as the servers answer, the pool's
    // numbers (yesterday's bonus not taken: 1.5 + 0.5) and the custom-coin total.
    ASSERT_GE(world.told.size(), 5u);
    EXPECT_EQ(world.told[0], "score 70.000000 0.500000");
    EXPECT_EQ(world.told[1], "game coin 5.000000");
    EXPECT_EQ(world.told[2], "host custom coin 5.000000");
    // The servers' answers may arrive in either order, so these entries are counted and not read
    // by index. The size of 3 shows that nothing more was told.
    const std::vector<std::string> later(world.told.begin() + 3, world.told.end());
    EXPECT_EQ(std::count(later.begin(), later.end(), "score 12.000000 2.000000"), 1);
    EXPECT_EQ(std::count(later.begin(), later.end(), "game coin 80.000000"), 1);
    EXPECT_EQ(later.size(), 3u);
}

TEST(ScoreStore, TheFirstSynchronisationDoesNothingWhileTheBalanceSceneIsOffOrTheTotalIsZero) {
    {
        ScoreServers world;
        int heard = 0;
        PlayerInfo::scoreSyncListener.Add([&](double, double) { ++heard; });
        PlayerInfo::InitUserScoreInfo();
        // Nothing is expected to happen, so there is no condition to wait for; ten frames give a
        // wrong call or request the time to appear.
        world.game.Frames(10);
        EXPECT_EQ(heard, 0);
        EXPECT_TRUE(Servers::Requests().empty());
    }
    ScoreServers world;
    // 2 switches the scene on just as 1 does: the custom-coin request below is sent.
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 2;
    nlohmann::json enterSdk = sim::SdkRoutes::DefaultEnterSdk();
    enterSdk["needCustomCoin"] = 1;
    world.Set("enter_sdk", enterSdk);
    JQCurrencyMallModel::SetGameCoin(5);
    PlayerInfo::InitUserScoreInfo();
    // The count rises when the request reaches the server, before its answer is handled; the ten
    // frames that follow let the zero total arrive.
    ASSERT_TRUE(world.Until([&] { return Servers::HitCount("POST", CoinRoutes::CustomCoinPath) == 1; }));
    world.game.Frames(10);
    EXPECT_EQ(JQCurrencyMallModel::GameCoin(), 5) << "a zero total keeps the stored balance";
}

} // namespace
