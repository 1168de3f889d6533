/*
 * Covers the parts of the SDK that need no device: the page switches, the daily reset of the level
 * counters and the currency table. Switches are read from the static login data, while the reset
 * compares the network clock's day of the year with the day in the preferences. The tests set that
 * state directly and then call the function.
 */
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQSDK.h"
#include "sdk/core/TimeMgr.h"
#include "sdk/extends/JQNewWheelModel.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/OfflineBoxModel.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace sdk;
using engine::PlayerPrefs;

TEST(JQSDK, SceneEntranceIsTheLoginsSwitchForTheSixBoxAndGamePages) {
    FrameConst::loginInfo.reset();
    for (SceneType type : AllSceneTypes()) EXPECT_FALSE(JQSDK::SceneEntrance(type)) << "no login: " << ToString(type);

    FrameConst::loginInfo = std::make_shared<LoginInfo>();
    // Refers into the login object and is valid until the reset at the end of the test.
    GameScenesMap& on = FrameConst::loginInfo->configDto.gameScenesMap;
    on.Openbox__float = on.Openbox__bubble = on.Openbox__popup = on.Openbox__offline = on.Slot = on.LuckyScratch = 1;
    // These switches exist too but do not open their pages through SceneEntrance, so turning them
    // on must change nothing.
    on.LuckyWheel = on.Checkin = on.Balance = on.Achievement = 1;
    for (SceneType type : AllSceneTypes()) {
        const bool expected = type == SceneType::FloatBox || type == SceneType::BubbleBox || type == SceneType::PopupBox ||
                              type == SceneType::OfflineBox || type == SceneType::Slot || type == SceneType::ScratchCard;
        EXPECT_EQ(JQSDK::SceneEntrance(type), expected) << ToString(type);
    }
    on.Slot = 2;  // only 1 is on
    EXPECT_FALSE(JQSDK::SceneEntrance(SceneType::Slot));
    FrameConst::loginInfo.reset();
}

TEST(JQSDK, DailyResetRunsOncePerDayOfTheYearOfTheNetworkClock) {
    engine::testing::Harness game;
    testsupport::LogCapture log;
    // Gives three counters distinct values above zero, so a reset shows and so does the lack of
    // one.
    auto setCounters = [] {
        BubbleModel::Instance()->SetCurrentLevel(4);
        OfflineBoxModel::Instance()->SetCurrentLevel(2);
        JQNewWheelModel::Instance()->SetCurrentLevel(3);
    };
    setCounters();
    TimeMgr::Instance()->SyncTime(1709287200);  // 2024-03-01, day 61
    JQSDK::ResetSceneCurrentLevel();
    // The reset stores the day it ran for, and the next calls compare against it.
    EXPECT_EQ(PlayerPrefs::GetInt(JQSDK::SceneCurrentLevelKey), 61);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("BubbleBox_current_level", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("OfflineBox_current_level", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NewLuckyWheel_current_level", -1), 0);
    EXPECT_EQ(log.Count("刷新广告场景次数"), 1);

    setCounters();
    // Ten hours after 10:00 UTC is 20:00 on the same day.
    TimeMgr::Instance()->SyncTime(1709287200 + 10 * 3600);
    JQSDK::ResetSceneCurrentLevel();
    EXPECT_EQ(BubbleModel::Instance()->currentLevel(), 4) << "the same day: no second reset";

    // 2025-03-02 is day 61 again: by the day of the year alone, no reset a year later.
    TimeMgr::Instance()->SyncTime(1740909600);
    JQSDK::ResetSceneCurrentLevel();
    EXPECT_EQ(BubbleModel::Instance()->currentLevel(), 4);
    // Still one reset line after three calls.
    EXPECT_EQ(log.Count("刷新广告场景次数"), 1);
}

// The table keeps its insertion order, so first and last entries can be pinned. Pound and yen are
// given as bytes because similar-looking characters exist: this pound sign is the full-width one,
// not U+00A3.
TEST(JQSDK, CurrencyTable) {
    EXPECT_EQ(JQSDK::Currencys.size(), 15u);
    EXPECT_EQ(*JQSDK::Currencys.Find("GB"), (JQSDK::CurrencyInfo{"GBP", "\xEF\xBF\xA1"}));  // U+FFE1
    EXPECT_EQ(*JQSDK::Currencys.Find("JP"), (JQSDK::CurrencyInfo{"JPY", "\xC2\xA5"}));      // U+00A5
    EXPECT_EQ(JQSDK::Currencys.begin()->first, "ID");
    EXPECT_EQ((JQSDK::Currencys.end() - 1)->first, "NG");
}

} // namespace
