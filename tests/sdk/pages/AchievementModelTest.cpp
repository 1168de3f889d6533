/*
 * Drives AchievementModel against a simulated game service and checks what the caller, the loading
 * page and the score system each get to see. Requests that should be answered go through
 * AchievementWorld::Run, whose callbacks note the loading page and the number of balance updates
 * at the moment of the answer, since both can change afterwards. The player starts with 130 gold
 * and the first chests pay 20 and 50, which gives the balances expected below. Advert events are
 * read from the simulated device's reports.
 */
#include "sdk/core/SDKUIManager.h"
#include "sdk/pages/AchievementModel.h"
#include "sdk/pages/ScoreInfoSys.h"
#include "sim/device/SdkDeviceService.h"
#include "sim/servers/AchievementRoutes.h"
#include "sim/servers/RewardRoutes.h"
#include "sim/servers/Servers.h"
#include "tests/support/NetWait.h"
#include "tests/support/sim/DeviceWorld.h"
#include "tests/support/sim/ServerSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
using sdk::AchievementModel;
using sdk::RZData_Achievement;

bool Loading() { return sdk::SDKUIManager::Instance()->IsShow(sdk::SceneType::Loading); }

// The SDK logged in against the stand-in game service, a player with 130 gold; every call's one
// answer is kept with whether the loading page was up when it came and what the score system had
// been told by then.
struct AchievementWorld {
    testsupport::ServerSession session;
    sim::SdkDeviceService* device = nullptr;
    // Run does not clear this list, so a test that counts the updates of a single request has to
    // empty it first.
    std::vector<std::pair<std::string, double>> balances;  // what the score system was told
    std::optional<RZData_Achievement> answer;
    std::optional<std::string> failure;
    bool loadingAtAnswer = false;
    std::size_t balancesAtAnswer = 0;
    int answers = 0;

    AchievementWorld() {
        device = testsupport::InstallDevice();
        session.Set("coin_balance", {{"gold", 130}});
        // The listener is static and holds this, so the world must stay where it was built; the
        // callbacks from OnSuccess and OnFail depend on the same.
        sdk::ScoreInfoSys::scoreSyncListener = [this](const std::string& code, double coin) { balances.emplace_back(code, coin); };
        session.game.Frames(2);
    }
    AchievementModel::Success OnSuccess() {
        return [this](const RZData_Achievement& data) {
            answer = data;
            Answered();
        };
    }
    AchievementModel::Fail OnFail() {
        return [this](const std::string& why) {
            failure = why;
            Answered();
        };
    }
    // Runs inside the callback. Sampling after Run would be too late, because three more frames
    // have passed by then and the loading page may be gone.
    void Answered() {
        ++answers;
        loadingAtAnswer = Loading();
        balancesAtAnswer = balances.size();
    }
    // Runs one request to its answer and a few frames more.
    template <class Call>
    void Run(Call call) {
        // Old results are dropped so that a second Run cannot pass on the answer of the first.
        answer.reset();
        failure.reset();
        answers = 0;
        call();
        EXPECT_TRUE(testsupport::StepUntil(session.game, [this] { return answers > 0; }));
        // The extra frames give a surplus callback time to arrive, which the check for exactly one
        // answer then catches.
        session.game.Frames(3);
        EXPECT_EQ(answers, 1);
    }
};

TEST(AchievementModel, TheStateComesWhileTheLoadingPageIsUpAndAFailureHidesItFirst) {
    struct Case {
        const char* name;
        std::optional<sim::Fault> fault;
        const char* failure;  // nullptr: a success
    };
    const Case cases[] = {
        {"success", std::nullopt, nullptr},
        {"error code", sim::Fault::Status(200, std::string(R"({"code":3,"msg":"closed"})")), "closed"},
        {"error code without msg", sim::Fault::Status(200, std::string(R"({"code":3})")), ""},
        {"transport", sim::Fault::Status(502, std::string("gateway down")), "gateway down"},
        {"no data", sim::Fault::Status(200, std::string(R"({"code":0,"msg":"ok"})")), "the answer has no data"},
        {"malformed", sim::Fault::MalformedJson(), "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AchievementWorld world;
        // Set once the world is built and for the start route only, so the fault meets the GetData
        // call and not the setup.
        if (c.fault) sim::Servers::SetFault("POST", sim::AchievementRoutes::StartPath, *c.fault);
        world.Run([&] { AchievementModel::Instance()->GetData(true, world.OnSuccess(), world.OnFail()); });
        EXPECT_FALSE(Loading());
        if (!c.failure) {
            ASSERT_TRUE(world.answer);
            EXPECT_TRUE(world.loadingAtAnswer) << "the success comes before the loading page goes";
            // Nothing is claimed yet: the level is 0, the award on offer is the first score, 20,
            // and the balance is still 130.
            EXPECT_EQ(world.answer->config.scores, (std::vector<int>{20, 50, 100, 200}));
            EXPECT_EQ(world.answer->award.amount, 20);
            EXPECT_EQ(world.answer->userCoin.coin, 130);
            ASSERT_TRUE(world.answer->ads);
            EXPECT_EQ(world.answer->ads->currentLevel, 0);
            EXPECT_TRUE(world.balances.empty()) << "the state pays nothing";
        } else {
            ASSERT_TRUE(world.failure);
            EXPECT_FALSE(world.loadingAtAnswer) << "the loading page goes before the failure";
            // Finding a fragment is enough. The case without msg expects an empty text, which find
            // locates at position 0 of any string, so that case proves only that a failure came.
            EXPECT_NE(world.failure->find(c.failure), std::string::npos) << *world.failure;
        }
    }
}

// Two claims in a row: 130 + 20 = 150 brings the level to 1, then the second chest pays 50 and
// makes 200. The first argument asks for the loading page, so the first claim runs without it and
// the second with it.
TEST(AchievementModel, AClaimPaysTheServersAmountAndTheScoreSystemHearsOfItFirst) {
    AchievementWorld world;
    world.Run([&] { AchievementModel::Instance()->ReachReward(false, world.OnSuccess(), world.OnFail()); });
    ASSERT_TRUE(world.answer);
    EXPECT_EQ(world.answer->award.amount, 20);
    EXPECT_EQ(world.answer->userCoin.coin, 150);
    EXPECT_EQ(world.answer->ads->currentLevel, 1);
    ASSERT_EQ(world.balancesAtAnswer, 1u) << "told before the caller";
    EXPECT_EQ(world.balances[0], (std::pair<std::string, double>{"gold", 150}));
    EXPECT_FALSE(world.loadingAtAnswer) << "no loading page was asked for";

    world.Run([&] { AchievementModel::Instance()->ReachReward(true, world.OnSuccess(), world.OnFail()); });
    ASSERT_TRUE(world.answer);
    EXPECT_EQ(world.answer->award.amount, 50) << "the next chest";
    EXPECT_EQ(world.answer->userCoin.coin, 200);
    EXPECT_FALSE(Loading());
}

TEST(AchievementModel, AClaimedAwardIsDoubledOnceByTheServer) {
    AchievementWorld world;
    world.Run([&] { AchievementModel::Instance()->ReachReward(false, world.OnSuccess(), world.OnFail()); });
    ASSERT_TRUE(world.answer);
    RZData_Achievement claimed = *world.answer;
    claimed.award.amount = 5000;  // what the client holds is not what the server doubles

    // Drops the update from the claim, so the single entry expected below belongs to the doubling.
    world.balances.clear();
    world.Run([&] { AchievementModel::Instance()->DoubleReward(true, claimed, world.OnSuccess(), world.OnFail()); });
    ASSERT_TRUE(world.answer);
    // The answer adds the server's 20 to the held 5000, while the balance goes from 150 to 170.
    // Had the server doubled the held amount, the balance would be 5150.
    EXPECT_EQ(world.answer->award.amount, 5020) << "the held amount plus the server's extra";
    EXPECT_EQ(world.answer->award.doubles, 0);
    EXPECT_EQ(world.answer->userCoin.coin, 170) << "the server granted its own 20 once more";
    EXPECT_EQ(world.answer->config.scores, claimed.config.scores);
    ASSERT_EQ(world.balances.size(), 1u);
    EXPECT_EQ(world.balances[0].second, 170);
    const auto doubles = sim::Servers::Requests();
    bool sent = false;
    // The whole body is compared, so it must carry the game code and no amount. Each matching
    // request overwrites the flag, so the last one decides.
    for (const auto& r : doubles)
        if (r.path == sim::RewardRoutes::DoublesPath) sent = json::parse(r.body) == json{{"data", {{"gameCode", "Achievement"}}}};
    EXPECT_TRUE(sent);

    // The same award is handed in again. The refusal reaches OnFail with the server's code as its
    // text, and the score system hears nothing, so the list keeps its one entry.
    world.Run([&] { AchievementModel::Instance()->DoubleReward(false, claimed, world.OnSuccess(), world.OnFail()); });
    ASSERT_TRUE(world.failure);
    EXPECT_EQ(*world.failure, std::to_string(sim::RewardRoutes::NotDoublableCode));
    EXPECT_EQ(world.balances.size(), 1u);
}

TEST(AchievementModel, TheAdvertEventsAreReportedWithoutProperties) {
    AchievementWorld world;
    auto* model = AchievementModel::Instance();
    model->AdClick();
    model->AdShow();
    model->AdSuccess();
    model->AdFailed();
    world.session.game.Step(1);
    std::vector<std::string> names;
    for (const auto& r : world.device->reports) {
        // With position 0, rfind is a prefix test. Other reports are skipped, but an extra
        // achievement_ event would still break the exact list below.
        if (r.name.rfind("achievement_", 0) != 0) continue;
        names.push_back(r.name);
        EXPECT_TRUE(r.values.empty()) << r.values.dump();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"achievement_ad_click", "achievement_ad_show", "achievement_ad_success",
                                               "achievement_ad_failed"}));
}

TEST(AchievementModel, ARequestWithoutBothActionsIsRefusedAndShowsNothing) {
    AchievementWorld world;
    AchievementModel::Instance()->GetData(true, nullptr, world.OnFail());
    AchievementModel::Instance()->ReachReward(true, world.OnSuccess(), nullptr);
    // Run would wait for an answer that must not come, so a fixed second is stepped instead. The
    // one callback each call did receive has to stay silent too.
    world.session.game.Step(1);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(world.answers, 0);
    // This counts the FinishedPath route only; the GetData call is judged by the loading page and
    // the answer count.
    EXPECT_EQ(sim::Servers::HitCount("POST", sim::AchievementRoutes::FinishedPath), 0);
}

} // namespace
