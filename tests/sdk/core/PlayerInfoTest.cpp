/*
 * Drives the score store, the newcomer-welfare counter and the coin store through their static
 * entry points and checks what they pass on and what they keep. ScoreWorld starts the engine
 * harness, then puts a recording host and a recording listener in place; both write into one list,
 * so the order of calls between them can be compared. Bonus figures start in PlayerWithdrawInfo,
 * go through UpdateScore and come out as text in that list. The stores are static and outlive a
 * test, so a ScoreWorld has to exist before they are touched, and its destructor clears what was
 * set.
 */
#include "engine/testing/Harness.h"
#include "sdk/bridge/DaziHelperDefault.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/bridge/PlatformUtilDefault.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/extends/JQIntegralWallModel.h"
#include "sdk/extends/JQNewcomerWelfareEntrance.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using sdk::PlayerInfo;

// The host app as the score store sees it: what it was told, in order.
class HostRecorder : public sdk::DaziHelperDefault {
public:
    explicit HostRecorder(std::vector<std::string>& told) : told_(told) {}
    void SetDiamond(double coin) override { told_.push_back("diamond " + std::to_string(coin)); }
    void SetBonus(double bonus) override { told_.push_back("bonus " + std::to_string(bonus)); }

private:
    // A reference, not a copy: the vector must live for as long as this recorder is installed as
    // the DaziHelper instance.
    std::vector<std::string>& told_;
};

class InstalledApps : public sdk::PlatformUtilDefault {
public:
    explicit InstalledApps(std::set<std::string> installed) : installed_(std::move(installed)) {}
    bool IsInstalled(const std::string& packageName) override { return installed_.contains(packageName); }

private:
    std::set<std::string> installed_;
};

// Members are built top down and destroyed in reverse, after the destructor body. The harness
// therefore runs before anything is registered, and told still exists while the recorder and the
// listener that write to it are taken away.
struct ScoreWorld {
    engine::testing::Harness game{{.scene = ""}};
    std::vector<std::string> told;
    ScoreWorld() {
        sdk::DaziHelper::SetInstance(std::make_unique<HostRecorder>(told));
        // The lambda keeps this, so the listener must be cleared before the world goes; the static
        // list would otherwise call into a dead object.
        PlayerInfo::scoreSyncListener.Add([this](double coin, double bonus) {
            told.push_back("listener " + std::to_string(coin) + " " + std::to_string(bonus));
        });
    }
    ~ScoreWorld() {
        PlayerInfo::scoreSyncListener.Clear();
        PlayerInfo::PlayerWithdrawInfo.reset();
        sdk::DaziHelper::SetInstance(nullptr);
        sdk::PlatformUtil::SetInstance(nullptr);
        sdk::JQIntegralWallModel::Instance()->integralWallConfig.reset();
    }
};

// The coin starts at 10 so that the 500 expected after UpdateScore can only come from the update.
sdk::JQAdRebateCoinInfo Pool(double today, double yesterday, int take) {
    sdk::JQAdRebateCoinInfo info;
    info.coin = 10;
    info.todayBonus = today;
    info.yesterdayBonus = yesterday;
    info.take = take;
    return info;
}

// The total bonus is today's plus yesterday's while yesterday's is untaken: 1.2 + 0.8 = 2 with
// take 0, but 1.2 with take 1. A bonus passed in replaces today's part, giving 3 + 0.8 = 3.8, and
// 3 alone is stored as today's.
TEST(PlayerInfo, UpdateScoreTellsTheHostDiamondThenBonusThenTheListenersWithTheTotalBonus) {
    struct Case {
        const char* name;
        std::optional<sdk::JQAdRebateCoinInfo> pool;
        std::optional<double> bonus;  // the two-argument form when set
        std::string hostBonus;
        // Read only in the rows that have a pool; without one nothing is stored to compare.
        double storedToday;
    };
    const std::vector<Case> cases = {
        {"yesterday not taken", Pool(1.2, 0.8, 0), std::nullopt, "2.000000", 1.2},
        {"yesterday taken", Pool(1.2, 0.8, 1), std::nullopt, "1.200000", 1.2},
        {"no pool numbers", std::nullopt, std::nullopt, "0.000000", 0},
        {"new bonus, yesterday added", Pool(1.2, 0.8, 0), 3, "3.800000", 3},
        {"new bonus without pool numbers", std::nullopt, 3, "3.000000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreWorld world;
        PlayerInfo::PlayerWithdrawInfo = c.pool;
        if (c.bonus)
            PlayerInfo::UpdateScore(500, *c.bonus);
        else
            PlayerInfo::UpdateScore(500);
        // Comparing whole lists fixes the order and the number of calls together. std::to_string
        // writes six decimals, hence 3.800000.
        EXPECT_EQ(world.told, (std::vector<std::string>{"diamond 500.000000", "bonus " + c.hostBonus,
                                                        "listener 500.000000 " + c.hostBonus}));
        if (c.pool) {
            EXPECT_EQ(PlayerInfo::PlayerWithdrawInfo->coin, 500);
            EXPECT_DOUBLE_EQ(PlayerInfo::PlayerWithdrawInfo->todayBonus, c.storedToday);
        }
    }
}

// Three games qualify: one invited, two installed. With 1 already stored the first full check adds
// 3 - 1 = 2, and a repeat adds 3 - 3 = 0.
TEST(PlayerInfo, CheckInstalledCountAddsTheInvitedOrInstalledGamesBeyondTheStoredCounter) {
    ScoreWorld world;
    // Has to be set after the ScoreWorld is built, whose harness comes up first; its destructor
    // takes this instance out again.
    sdk::PlatformUtil::SetInstance(std::make_unique<InstalledApps>(std::set<std::string>{"app.b", "app.c"}));
    sdk::JQNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
    PlayerInfo::CheckInstalledCount();  // no offer-wall answer yet
    EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData("install"), 0);

    sdk::JQIntegralWallConfig config;
    auto item = [](const char* pkg, int invited) {
        sdk::JQIntegralItem i;
        i.pkgName = pkg;
        i.invitedType = invited;
        return i;
    };
    // a: invited; b, c: installed; d: neither.
    config.withdrawItems = {item("app.a", 2), item("app.b", 0), item("app.c", 0), item("app.d", 0)};
    sdk::JQIntegralWallModel::Instance()->integralWallConfig = config;
    PlayerInfo::SetNewcomerWelfareData(PlayerInfo::NewcomerWelfareTaskType::install, 1);
    PlayerInfo::CheckInstalledCount();
    EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData("install"), 3);
    PlayerInfo::CheckInstalledCount();
    EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData("install"), 3) << "only what lies beyond the counter";
}

} // namespace

namespace {

TEST(GameCoinBalance, AStoredBalanceReadsBackBitForBit) {
    ScoreWorld world;
    // Values whose 15-digit text is another double: a stored balance must not drift by a reading.
    for (const double coin : {0.1 + 0.2, 1.0 / 3.0, 123456789.123456789, 9007199254740993.0, 1e-7 + 1e-22}) {
        SCOPED_TRACE(coin);
        sdk::JQCurrencyMallModel::SetGameCoin(coin);
        EXPECT_EQ(sdk::JQCurrencyMallModel::GameCoin(), coin);
    }
    sdk::JQCurrencyMallModel::SetGameCoinShowRate(0.1 + 0.7);
    EXPECT_EQ(sdk::JQCurrencyMallModel::GameCoinShowRate(), 0.1 + 0.7);
}

} // namespace
