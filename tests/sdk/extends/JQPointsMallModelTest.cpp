// The points mall against the stand-in game service: the switch hands over to the host app, and the
// service alone decides what the page shows and what a sign-in pays.
#include "sdk/core/PlayerInfo.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sim/host/HostAppService.h"
#include "sim/servers/MallRoutes.h"
#include "tests/support/sim/PayWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using sim::MallRoutes;

// A logged-in player whose host app records the pages it is asked to open.
struct MallWorld : testsupport::PayWorld {
    // A plain pointer taken from Install's result; this struct does not own the service and must
    // not delete it.
    sim::HostAppService* host = nullptr;
    MallWorld() : PayWorld("USD") { host = sim::HostAppService::Install(sim::DeviceScript::Parse("").value()).value().get(); }
};

TEST(PointsMall, TheSwitchOffHandsOverToTheHostAppEveryTime) {
    MallWorld world;
    // The typed empty pointer picks the overload that takes a listener; Show(12) picks the one
    // that takes a level.
    sdk::JQPointsMallModel::Instance()->Show(std::shared_ptr<sdk::SDKViewLifeListener>());
    sdk::JQPointsMallModel::Instance()->Show(12);
    world.session.game.Frames(2);
    EXPECT_EQ(world.host->pagesOpened, (std::vector<std::string>{"points-mall", "points-mall"}));
    // The level is stored even though the client's own page does not open.
    EXPECT_EQ(sdk::PlayerInfo::GameLevel(), 12);
    EXPECT_EQ(world.Hits("GET", MallRoutes::PointsMallPagePath), 0);
}

TEST(PointsMall, ThePageRecordCarriesTheServicesPointsAndARefusalGivesNone) {
    MallWorld world;
    // The amount is not set here but follows from the coins: 2500 give 2.5, so 1000 coins make one
    // unit of money.
    world.session.Set("ad_rebate_coin_info", {{"coin", 2500}});
    auto* model = sdk::JQPointsMallModel::Instance();
    bool done = false, refused = false;
    model->ReqStar([&] { done = true; }, [&] { refused = true; });
    ASSERT_TRUE(world.StepUntil([&] { return done || refused; }));
    ASSERT_TRUE(done);
    // Page() is a pointer, so it is checked before the fields are read through it.
    ASSERT_NE(model->Page(), nullptr);
    EXPECT_EQ(model->Page()->coin, 2500);
    EXPECT_DOUBLE_EQ(model->Page()->amount, 2.5);
    EXPECT_EQ(model->Page()->withdrawItems.size(), 5u);

    // A code other than 0 makes the service refuse the page, which must reach the second callback.
    world.session.Set("points_mall_page_code", 1);
    done = false;
    model->ReqStar([&] { done = true; }, [&] { refused = true; });
    ASSERT_TRUE(world.StepUntil([&] { return done || refused; }));
    EXPECT_TRUE(refused);
    world.Settle();
    // Checked after the remaining work has settled: a refused request, too, must leave no loading
    // indicator behind.
    EXPECT_EQ(sdk::JQSDKCommon::LoadingCount(), 0);
}

TEST(PointsMall, SignInCountsOneDayPerDayAndARefusalCallsNothing) {
    MallWorld world;
    auto* model = sdk::JQPointsMallModel::Instance();
    std::vector<std::pair<int, bool>> answers;
    // Signs in once and reports whether an answer arrived. It compares the number of answers with
    // the number before the call, so earlier ones do not count, and gives false when the wait runs
    // out.
    auto sign = [&] {
        const auto before = answers.size();
        model->Sign([&](int day, bool result) { answers.emplace_back(day, result); });
        return world.StepUntil([&] { return answers.size() > before; }, 3);
    };
    ASSERT_TRUE(sign());
    ASSERT_TRUE(sign());
    // A second sign-in on the same day is still answered, with the day left at 1 and the result
    // false.
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    world.session.Set("points_mall_sign_code", 3);
    // Unlike the repeated sign-in, a refusal by code does not run the callback at all, so this
    // call uses up its whole wait.
    EXPECT_FALSE(sign()) << "no answer to the page";
}

} // namespace
