/*
 * Checks how the server grants advert rebates, custom coins and doublings, and how the client
 * carries the results into its own balances. The rebate tests go through a fixture that notes in
 * which order the report, the finish callback and the score store happen. The doubling test calls
 * the route's handler directly, while the last test runs the whole dialog with a scripted device.
 * Amounts and daily limits are planted in the server's account, so the figures expected on the
 * client can be followed from there.
 */
#include "engine/core/Clock.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/JQAdRebateCoinInfo.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/pages/AdRebateModel.h"
#include "sdk/pages/CustomCoinModel.h"
#include "sdk/pages/boxes/JQRewardView.h"
#include "sim/servers/CoinRoutes.h"
#include "sim/servers/RewardRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/sim/ServerSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetWait.h"
#include "tests/support/sdk/ScriptedBridge.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sdk::AdRebateInfo;
using sdk::AdRebateModel;
using sim::RewardRoutes;
using sim::Servers;

struct RewardWorld : testsupport::ServerSession {
    testsupport::LogCapture log;
    // Tests compare the whole list, so a step that is missing, repeated or out of place fails
    // them; it has to be cleared before a later request is judged alone.
    std::vector<std::string> order;  // "report", "finish", "store" as they happened

    RewardWorld() : ServerSession({.scene = ""}) {
        // The player's record as the bonus pool last gave it: today's bonus is 1500.
        sdk::JQAdRebateCoinInfo record;
        record.todayBonus = 1500;
        sdk::PlayerInfo::PlayerWithdrawInfo = record;
        sdk::PlayerInfo::scoreSyncListener.Add([this](double, double) { order.push_back("store"); });
    }
    json Value(const char* key) {
        return Servers::GetAccount().With([&](sim::Account::Data& d) { return d.values.value(key, json()); });
    }
    // Counts success or failure reports by their text in the captured log, over the whole life of
    // the fixture, so expected numbers grow through a test.
    int Reports(const char* success) { return log.Count("\"is_successful\":\"" + std::string(success) + "\""); }

    // Runs one rebate to its end and returns what the finish callback received. The report count
    // is taken before the request, and the callback compares against it: "report" enters the order
    // only if the log line was written before the finish ran.
    AdRebateInfo Rebate(const std::function<void(AdRebateModel::Finish)>& request) {
        std::vector<AdRebateInfo> answers;
        const int before = Reports("0") + Reports("1");
        request([&](const AdRebateInfo& info) {
            if (Reports("0") + Reports("1") > before) order.push_back("report");
            order.push_back("finish");
            answers.push_back(info);
        });
        EXPECT_TRUE(testsupport::StepUntil(game, [&] { return !answers.empty(); }));
        // The extra frames give a second finish, or a store that follows the finish, the time to
        // show up before the count is checked.
        game.Frames(2);
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? AdRebateInfo{} : answers[0];
    }
};

// Three ways to ask for a rebate: the Christmas scene and a named scene are sent as POST, while
// the request without a scene is a GET with no query.
const auto christmas = [](AdRebateModel::Finish f) { AdRebateModel::ReqChristmas(std::move(f)); };
const auto wheel = [](AdRebateModel::Finish f) { AdRebateModel::ReqFinished("new_lucky_wheel", std::move(f)); };
const auto general = [](AdRebateModel::Finish f) { AdRebateModel::ReqFinished(std::move(f)); };

// The first and third numbers are what this request granted, the second and fourth the balances in
// the answer, where 0 also stands for a balance the answer did not give.
void ExpectInfo(const AdRebateInfo& info, double addCoin, double coins, double addBonus, double bonus) {
    EXPECT_EQ(info.addCoin, addCoin);
    EXPECT_EQ(info.coins, coins);
    EXPECT_EQ(info.addBonus, addBonus);
    EXPECT_EQ(info.bonus, bonus);
}

TEST(RewardRoutes, AdRebatesGrantTheServersOwnAmountsAndACoinOnlyGrantKeepsTodaysBonus) {
    RewardWorld world;
    // Signed long ago: the rebate signs afresh right before it asks, as the route wants.
    engine::Clock::Advance(600);

    // The answer has no bonus part, so its bonus reads 0, but the stored 1500 must survive;
    // copying the 0 into the record would wipe it.
    ExpectInfo(world.Rebate(christmas), 50, 50, 0, 0);
    EXPECT_EQ(world.order, (std::vector<std::string>{"report", "finish", "store"}));
    EXPECT_EQ(sdk::PlayerInfo::PlayerWithdrawInfo->coin, 50);
    EXPECT_EQ(sdk::PlayerInfo::PlayerWithdrawInfo->todayBonus, 1500) << "a coin-only answer leaves today's bonus";

    // The balances run on from one grant to the next: coins 50 + 20 = 70 and then + 10 = 80, bonus
    // 1500 + 100 = 1600 and then + 50 = 1650.
    ExpectInfo(world.Rebate(wheel), 20, 70, 100, 1600);
    EXPECT_EQ(sdk::PlayerInfo::PlayerWithdrawInfo->todayBonus, 1600);
    ExpectInfo(world.Rebate(general), 10, 80, 50, 1650);
    EXPECT_EQ(world.Reports("1"), 3);
    const auto requests = Servers::Requests();
    ASSERT_GE(requests.size(), 2u);
    // The last two requests are the wheel's and the general one. The wheel's body holds the scene
    // name and no amount.
    EXPECT_EQ(json::parse(requests[requests.size() - 2].body), (json{{"data", {{"gameCode", "new_lucky_wheel"}}}}));
    EXPECT_EQ(requests.back().method, "GET");
    EXPECT_EQ(requests.back().query, "");
    EXPECT_EQ(world.Value("ad_rebate_coin_info")["coin"], 80) << "the bonus pool's information shows the grants";
}

TEST(RewardRoutes, AdRebatesAreRefusedBeyondTheirDailyLimitAndForUnknownScenes) {
    RewardWorld world;
    // These rules pay 5 coins twice a day for Christmas, and nothing for "zero", which is still a
    // known scene.
    world.Set("ad_rebate_rules", {{"christmas", {{"addCoin", 5}, {"perDay", 2}}}, {"zero", {{"addCoin", 0}, {"perDay", 9}}}});
    ExpectInfo(world.Rebate(christmas), 5, 5, 0, 0);
    ExpectInfo(world.Rebate(christmas), 5, 10, 0, 0);
    world.order.clear();
    // The third request of the day gets zeros throughout, even for the balance, which stays at 10
    // on the server.
    ExpectInfo(world.Rebate(christmas), 0, 0, 0, 0);
    EXPECT_EQ(world.order, (std::vector<std::string>{"report", "finish"})) << "refused: reported, nothing stored";
    EXPECT_EQ(world.Reports("0"), 1);

    // A scene without a rule is refused like one past its limit, and brings the failure reports to
    // 2.
    ExpectInfo(world.Rebate([](auto f) { AdRebateModel::ReqFinished("anything I like", std::move(f)); }), 0, 0, 0, 0);
    EXPECT_EQ(world.Reports("0"), 2);

    // A grant of nothing succeeds and leaves the score store alone.
    world.order.clear();
    // Unlike a refusal, this answer carries the true balance of 10 and counts as the third
    // success, after the two Christmas grants.
    ExpectInfo(world.Rebate([](auto f) { AdRebateModel::ReqFinished("zero", std::move(f)); }), 0, 10, 0, 0);
    EXPECT_EQ(world.order, (std::vector<std::string>{"report", "finish"}));
    EXPECT_EQ(world.Reports("1"), 3);

    // The next server day grants again.
    world.game.Step(1);
    engine::Clock::Advance(86400);
    // The new day resets the count but not the balance: 10 + 5 = 15.
    ExpectInfo(world.Rebate(christmas), 5, 15, 0, 0);
}

TEST(RewardRoutes, AFailedTransportFinishesEmptyUnreportedAndAnUnreadableAnswerIsAFailedRebate) {
    RewardWorld world;
    // An HTTP error counts as no answer at all, so the finish gets zeros and neither report is
    // written. The malformed reply that follows did arrive, so it is reported as a failure.
    Servers::SetFault("POST", RewardRoutes::AdRebatePath, sim::Fault::Status(500));
    ExpectInfo(world.Rebate(christmas), 0, 0, 0, 0);
    EXPECT_EQ(world.Reports("0") + world.Reports("1"), 0);
    Servers::SetFault("GET", RewardRoutes::AdRebatePath, sim::Fault::MalformedJson());
    ExpectInfo(world.Rebate(general), 0, 0, 0, 0);
    EXPECT_EQ(world.Reports("0"), 1);
    Servers::ClearFaults();
    // A server answer whose amounts are texts, without a balance.
    Servers::SetFault("POST", RewardRoutes::AdRebatePath,
                      sim::Fault::Status(200, R"({"code":0,"data":{"addCoin":"7","addBonus":"2.5","bonus":"x"}})"));
    // Numbers written as text are still read, so "7" gives 7 and "2.5" gives 2.5. The unreadable
    // "x" and the missing coin balance both become 0.
    ExpectInfo(world.Rebate(christmas), 7, 0, 2.5, 0);
    // Without the SDK host object nothing is sent and the finish still runs once.
    engine::Object::DestroyImmediate(world.host->GetGameObject());
    std::vector<AdRebateInfo> answers;
    AdRebateModel::ReqChristmas([&](const AdRebateInfo& info) { answers.push_back(info); });
    // No frame is stepped after the call, so the finish must have run before ReqChristmas
    // returned.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].addCoin, 0);
}

TEST(RewardRoutes, CustomCoinTakesStopAtTheServersDailyLimitAndAnAnswerWithoutCoinKeepsTheBalance) {
    RewardWorld world;
    // Makes one take and returns the granted amount. A refusal arrives as 0, so -1 is kept for a
    // callback that never came.
    const auto take = [&] {
        std::vector<double> amounts;
        sdk::CustomCoinModel::ReqAddCoin([&](double amount) { amounts.push_back(amount); });
        EXPECT_TRUE(testsupport::StepUntil(world.game, [&] { return !amounts.empty(); }));
        return amounts.empty() ? -1 : amounts[0];
    };
    world.Set("custom_coin_takes_per_day", 2);
    EXPECT_EQ(take(), sim::CoinRoutes::TakeAmount);
    EXPECT_EQ(take(), sim::CoinRoutes::TakeAmount);
    EXPECT_EQ(take(), 0) << "the day's takes are used up";
    // The server's balance and the client's game coin are checked separately, and both must hold
    // two takes: the refused third adds to neither.
    EXPECT_EQ(world.Value("custom_coin"), 2 * sim::CoinRoutes::TakeAmount);
    EXPECT_EQ(sdk::JQCurrencyMallModel::GameCoin(), 2 * sim::CoinRoutes::TakeAmount);
    engine::Clock::Advance(86400);
    sdk::HeaderUtils::ChangeHeader();  // the next day's login signs anew
    EXPECT_EQ(take(), sim::CoinRoutes::TakeAmount);

    Servers::SetFault("POST", sim::CoinRoutes::CustomCoinTakePath, sim::Fault::Status(200, R"({"code":0,"data":{"addCoin":4}})"));
    EXPECT_EQ(take(), 4);
    // The balance is three takes, two from the first day and one from the second. The 4 is handed
    // to the callback but not added, because the client takes its balance from the answer's "coin"
    // and does not sum up grants itself.
    EXPECT_EQ(sdk::JQCurrencyMallModel::GameCoin(), 3 * sim::CoinRoutes::TakeAmount) << "no \"coin\": the balance stays";
}

TEST(RewardRoutes, ADoublingGrantsTheScenesLastAwardOnceMoreIntoItsCoinBalance) {
    RewardWorld world;
    world.Set("coin_balance", {{"gold", 100}});
    // The number in "doubles" is how many doublings an award has left: Achievement has one, Slot
    // has none, and Broken has one but an amount that cannot be added.
    world.Set("scene_awards", {{"Achievement", {{"id", "a1"}, {"sysCode", "gold"}, {"amount", 30}, {"doubles", 1}}},
                               {"Slot", {{"sysCode", "gold"}, {"amount", 30}, {"doubles", 0}}},
                               {"Broken", {{"sysCode", "gold"}, {"amount", "lots"}, {"doubles", 1}}}});
    auto handler = sim::RouteTable::Find("POST", RewardRoutes::DoublesPath);
    ASSERT_TRUE(handler);
    // Calling the handler directly leaves out the network and the client, so the body and the
    // presence of a signature can be chosen for each request.
    const auto post = [&](const std::string& body, bool signedRequest = true) {
        sim::ServerRequest request;
        request.method = "POST";
        request.path = RewardRoutes::DoublesPath;
        request.body = body;
        if (signedRequest) request.headers.emplace_back("Authorization", *sdk::FrameConst::AdHeader);
        return json::parse(handler(request, Servers::GetAccount()).body);
    };
    const auto scene = [](const char* code) { return json{{"data", {{"gameCode", code}}}}.dump(); };

    const json doubled = post(scene("Achievement"));
    EXPECT_EQ(doubled["code"], 0);
    EXPECT_EQ(doubled["data"]["award"]["amount"], 30);
    EXPECT_EQ(doubled["data"]["award"]["id"], "a1");
    // The award's one doubling is used up by this request, which the first refusal below depends
    // on. The balance goes from 100 to 100 + 30 = 130.
    EXPECT_EQ(doubled["data"]["award"]["doubles"], 0);
    EXPECT_EQ(doubled["data"]["userCoin"], (json{{"sysCode", "gold"}, {"coin", 130.0}, {"totalAdd", 130.0}}));
    EXPECT_EQ(world.Value("coin_balance")["gold"], 130.0);

    struct Case {
        std::string body;
        bool signedRequest;
        int code;
    };
    // The last row repeats the first without a signature and gets 401 instead of the not-doublable
    // code, so the signature is checked before the scene's award.
    const std::vector<Case> refusals = {
        {scene("Achievement"), true, RewardRoutes::NotDoublableCode},  // doubled already
        {scene("Slot"), true, RewardRoutes::NotDoublableCode},         // not doublable
        {scene("Checkin"), true, RewardRoutes::NotDoublableCode},      // no award
        {scene("Broken"), true, RewardRoutes::BadStateCode},
        {R"({"data":{"gameCode":""}})", true, RewardRoutes::BadRequestCode},
        {"not json", true, RewardRoutes::BadRequestCode},
        {scene("Achievement"), false, 401},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.body);
        const json reply = post(c.body, c.signedRequest);
        EXPECT_EQ(reply["code"], c.code);
        // Only this refusal has its message compared as well as its code.
        if (c.code == RewardRoutes::NotDoublableCode) {
            EXPECT_EQ(reply["msg"], "202104");
        }
    }
    // The row with the unreadable amount is covered too: it must fail before the balance is
    // touched.
    EXPECT_EQ(world.Value("coin_balance")["gold"], 130.0) << "a refusal grants nothing";
}

// The reward dialog's Christmas road against the game service, logged in: after the watched advert
// the client names only the scene and the server decides the amount. The dialog shows the server's
// grant without a double, the game coin stays, the score store takes the server's balances; past
// the server's daily limit the finish still runs and nothing opens.
TEST(RewardRoutes, TheChristmasRewardDialogShowsWhatTheServerGrantsAndNothingPastItsLimit) {
    testsupport::ServerSession session;
    auto* device = testsupport::ScriptedBridge::Install();
    // One grant a day of 35 coins and 12 bonus, on top of 100 and 1500, should leave 135 and 1512.
    session.Set("ad_rebate_rules", {{"christmas", {{"addCoin", 35}, {"addBonus", 12}, {"perDay", 1}}}});
    session.Set("ad_rebate_coin_info", {{"coin", 100}, {"todayBonus", 1500}});
    // The client's record starts empty, so the balances checked later can only have come from the
    // server's answer. The game coin of 10 would become 45 if the dialog paid out the grant
    // itself.
    sdk::PlayerInfo::PlayerWithdrawInfo = sdk::JQAdRebateCoinInfo{};
    sdk::JQCurrencyMallModel::SetGameCoin(10);
    int finished = 0;
    // Opens the Christmas reward, lets the advert start and watches it to the end. The request is
    // still under way when this returns, so callers step the game until the finish count rises.
    // The ASSERT leaves only the lambda, not the test.
    auto treeReward = [&] {
        sdk::JQRewardView::ShowChristmasReward([&finished] { ++finished; });
        session.game.Step(0.2f);
        ASSERT_EQ(device->plays.back().placement, "tree_reward");
        device->Watch();
        EXPECT_TRUE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading)) << "the player waits for the server";
    };

    treeReward();
    ASSERT_TRUE(testsupport::StepUntil(session.game, [&] { return finished == 1; }));
    session.game.Step(0.5f);
    EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
    ASSERT_NE(sdk::SDKUIManager::Instance()->GetView(sdk::SceneCommonType::RewardView), nullptr);
    EXPECT_EQ(session.game.FindText("BalanceTxt"), "35");
    EXPECT_EQ(session.game.FindText("BonusTxt"), "12");
    EXPECT_TRUE(session.game.ScreenPointOf("ClaimBtn")) << "no double: the claim button alone";
    EXPECT_FALSE(session.game.ScreenPointOf("DoubleBtn"));
    EXPECT_EQ(device->Count("reward_get"), 1);
    EXPECT_EQ(device->Last("reward_get"), R"({"pageName":"tree_reward"})");
    EXPECT_EQ(sdk::JQCurrencyMallModel::GameCoin(), 10) << "the server paid, not the dialog";
    EXPECT_EQ(sdk::PlayerInfo::PlayerWithdrawInfo->coin, 135) << "the server's balances";
    EXPECT_EQ(sdk::PlayerInfo::PlayerWithdrawInfo->todayBonus, 1512);
    const auto sent = Servers::Requests();
    // The rebate must be the last request sent: one made after the grant would fail the path check
    // below.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().path, RewardRoutes::AdRebatePath);
    EXPECT_EQ(nlohmann::json::parse(sent.back().body), (nlohmann::json{{"data", {{"gameCode", "christmas"}}}}));
    // The dialog has to be closed here, or the later check that no dialog opened would find this
    // one.
    ASSERT_TRUE(session.game.TapObject("ClaimBtn"));
    session.game.Step(0.5f);
    EXPECT_EQ(sdk::SDKUIManager::Instance()->GetView(sdk::SceneCommonType::RewardView), nullptr);

    // The day's one grant is taken: the server refuses, the tree hears of the end, nothing shows.
    treeReward();
    // Waiting for exactly 2 shows that the refused run also calls its finish, once, although no
    // dialog follows.
    ASSERT_TRUE(testsupport::StepUntil(session.game, [&] { return finished == 2; }));
    session.game.Step(0.5f);
    EXPECT_FALSE(sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading));
    EXPECT_EQ(sdk::SDKUIManager::Instance()->GetView(sdk::SceneCommonType::RewardView), nullptr);
    EXPECT_EQ(device->Count("reward_get"), 1);
    EXPECT_EQ(sdk::PlayerInfo::PlayerWithdrawInfo->coin, 135);
    // One report for the grant and one for the refusal; the last of them carries the failure.
    EXPECT_EQ(device->Count("ad_rebate"), 2);
    EXPECT_NE(device->Last("ad_rebate").find("\"is_successful\":\"0\""), std::string::npos) << "the refusal is reported";
}

} // namespace
