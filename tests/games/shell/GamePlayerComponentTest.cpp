#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "framework/Data.h"
#include "games/shell/GamePlayerComponent.h"
#include "games/tables/GameTables.h"

#include <gtest/gtest.h>

namespace {

using fw::Data;
using games::GamePlayerComponent;

GamePlayerComponent* StartScene() { return engine::GameObject::Create("Init")->AddComponent<GamePlayerComponent>(); }

std::int64_t LocalMs(int year, int month, int day, int hour, int offsetMinutes) {
    return engine::DateTime::FromCivil(year, month, day, hour, 0, 0, offsetMinutes).ToUnixMilliseconds();
}

TEST(GamePlayerComponent, TheFirstStartEverMakesANewPlayerAtLevelZero) {
    engine::testing::Harness game;
    ASSERT_EQ(Data::Level(), -1);
    StartScene();
    EXPECT_EQ(Data::Level(), 0);
    EXPECT_EQ(Data::IsNew(), 1);
    Data::SetIsNew(0);
    StartScene();
    EXPECT_EQ(Data::IsNew(), 0) << "only the very first start is new";
}

// Play days are counted on the device's local calendar: a day counts once, and only when it is
// later than the last counted one.
TEST(GamePlayerComponent, EachLaterLocalCalendarDayCountsOncePlayDaysNeverGoBack) {
    struct Step { int year, month, day, hour; int gameDay; };
    const Step steps[] = {
        {2026, 3, 10, 9, 2},    // the first start of all counts
        {2026, 3, 10, 23, 2},   // later the same day
        {2026, 3, 11, 0, 3},    // local midnight passed
        {2026, 2, 20, 12, 3},   // the clock set back into an earlier month
        {2026, 3, 11, 18, 3},
        {2027, 1, 2, 8, 4},     // a new year
    };
    const int offset = 8 * 60;  // a device east of UTC: its local dates differ from the UTC ones
    engine::testing::Harness game({.utcOffsetMinutes = offset});
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.year << "-" << s.month << "-" << s.day << " " << s.hour << "h");
        engine::Clock::SetFixed(LocalMs(s.year, s.month, s.day, s.hour, offset));
        auto* player = StartScene();
        EXPECT_EQ(Data::GameDay(), s.gameDay);
        EXPECT_TRUE(player->isSameDay()) << "a second ask on the same day never counts";
        EXPECT_EQ(Data::GameDay(), s.gameDay);
    }
    // "lastDay" keeps its stored type: a float of whole days of seconds, exactly.
    const float stored = engine::PlayerPrefs::GetFloat(GamePlayerComponent::LastDayKey);
    EXPECT_EQ(static_cast<std::int64_t>(stored), engine::DateTime::FromCivil(2027, 1, 2).ToUnixSeconds());
}

TEST(GamePlayerComponent, PropGuideStatesAreStoredAsCommaSeparatedNumbers) {
    engine::testing::Harness game;
    auto* player = StartScene();
    EXPECT_EQ(player->GetPropGuideState(1), 0);
    player->SetPropGuideState(1, 2);
    EXPECT_EQ(Data::PropGuide(), "0,2,0,0");
    EXPECT_EQ(player->GetPropGuideState(1), 2);
    Data::SetPropGuide("1,x,3");
    EXPECT_EQ(StartScene()->GetPropGuideState(1), 0) << "a piece that is no number counts 0";
}

TEST(GamePlayerComponent, GoalAndScoreTextsComeFromTheLevelTablesAndTheSavedScores) {
    engine::testing::Harness game;
    auto* player = StartScene();
    Data::SetLevel(2);
    Data::SetNow(4321);
    Data::SetPopStarLevel(1);
    Data::SetPopStarNow(77);
    EXPECT_EQ(player->GetGoalDes(), std::to_string(games::TableCrazyLevelList::inst().Goal(2)));
    EXPECT_EQ(player->PopStarGetGoalDes(), std::to_string(games::TablePopStarLevelList::inst().Goal(1)));
    EXPECT_EQ(player->GetNowDes(), "4321");
    EXPECT_EQ(player->PopStarGetNowDes(), "77");
}

} // namespace
