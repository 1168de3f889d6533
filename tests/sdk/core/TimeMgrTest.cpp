/*
 * Checks a clock that follows the device until it is given the server's time, the conversions
 * between times and stored texts, and the helpers for minutes and zones. The harness supplies a
 * clock that is set or stepped by hand, so results do not depend on the date of the run. TimeMgr
 * is one shared instance, so what a test does to it lasts until it is reset.
 */
#include "engine/core/Clock.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "sdk/core/TimeHandle.h"
#include "sdk/core/TimeMgr.h"
#include "sdk/core/TimeUtil.h"

#include <gtest/gtest.h>

namespace {

using sdk::TimeMgr;
using sdk::TimeUtil;

// In seconds, as SyncTime takes it; the engine clock and the harness take milliseconds, hence the
// factor 1000 there.
constexpr std::int64_t March1At10 = 1709287200;  // 2024-03-01 10:00:00 UTC

// The clock is one for the run: each test starts from an unsynchronised one and leaves one behind.
struct FreshClock {
    // Assigns a default value into the existing instance, so pointers already taken from
    // Instance() stay good.
    FreshClock() { *TimeMgr::Instance() = TimeMgr(); }
    ~FreshClock() { *TimeMgr::Instance() = TimeMgr(); }
};

TEST(TimeMgr, IsTheDeviceClockUntilSynchronisedThenTheServerTime) {
    FreshClock fresh;
    engine::testing::Harness game;
    game.Step(2.0f);
    engine::Clock::SetFixed(March1At10 * 1000 - 86400 * 1000);  // the device says 29 February
    engine::Clock::SetUtcOffsetMinutes(120);
    auto before = TimeMgr::Instance()->NowTime();
    EXPECT_FALSE(TimeMgr::Instance()->Synchronised());
    EXPECT_EQ(before.ToString(), "2024-02-29 10:00:00") << "the device's time, in UTC like the server's";
    // Counted from 1: 31 days of January plus 29 make 60, and 1 March is day 61 in a leap year.
    EXPECT_EQ(before.dayOfYear, 60);

    TimeMgr::Instance()->SyncTime(March1At10);
    game.Step(90.0f);  // real time runs on; the device clock is irrelevant
    // Moves the device clock to 1970 after the sync; the answer must still be 10:00:00 plus the 90
    // stepped seconds.
    engine::Clock::SetFixed(0);
    auto now = TimeMgr::Instance()->NowTime();
    EXPECT_EQ(now.ToString(), "2024-03-01 10:01:30");
    EXPECT_EQ(now.dayOfYear, 61);

    TimeMgr::Instance()->isUseNetTime = false;
    EXPECT_EQ(TimeMgr::Instance()->NowTime().year, 1970) << "the device's local now";
}

TEST(TimeMgr, IsFirstDayIsFalseOnTheInstallDayOnly) {
    engine::testing::Harness game;
    auto* clock = TimeMgr::Instance();
    // A call with time 0 before any sync must not write the key, or the real install time could no
    // longer be stored.
    EXPECT_FALSE(clock->IsFirstDay(0, 0));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TimeMgr::InstallDayKey));
    clock->SyncTime(March1At10);
    EXPECT_FALSE(clock->IsFirstDay(March1At10, 0)) << "the first call stores the install time";
    EXPECT_EQ(engine::PlayerPrefs::GetString(TimeMgr::InstallDayKey), std::to_string(March1At10));
    clock->SyncTime(March1At10 + 13 * 3600);  // 23:00 the same day
    // The stored time must win over the one passed in, and 13 hours later is still 1 March.
    EXPECT_FALSE(clock->IsFirstDay(March1At10 + 999, 0));
    clock->SyncTime(March1At10 + 15 * 3600);  // 01:00 the next day
    // The calendar day counts, not 24 elapsed hours: 10:00 plus 15 hours is already 2 March.
    EXPECT_TRUE(clock->IsFirstDay(March1At10, 0));
    engine::Clock::SetUtcOffsetMinutes(-180);  // 22:00 the install day, seen from UTC-3
    // With 1 as the second argument the days are compared in local time: 01:00 UTC on 2 March is
    // 22:00 on 1 March at UTC-3.
    EXPECT_FALSE(clock->IsFirstDay(March1At10, 1));
}

TEST(TimeUtil, ConversionsAndStoredTexts) {
    // ToDateTime takes seconds and ToTimeStamp gives milliseconds, so 1 comes back as 1000.
    EXPECT_EQ(TimeUtil::ToTimeStamp(TimeUtil::ToDateTime(1)), 1000);
    const auto march = TimeUtil::ToDateTime(March1At10);
    EXPECT_EQ(TimeUtil::ToInvariantText(march), "03/01/2024 10:00:00");
    auto back = TimeUtil::ParseInvariantText("03/01/2024 10:00:00", 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToUnixSeconds(), March1At10);
    // Month 13, 30 February and a good text with one extra character must be refused, so the
    // parser has to check ranges and use up the whole text.
    for (const char* bad : {"", "2024-03-01 10:00:00", "13/01/2024 10:00:00", "02/30/2024 10:00:00", "03/01/2024 10:00:00x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TimeUtil::ParseInvariantText(bad, 0));
    }
}

TEST(TimeHandle, MinutesAndSecondsAndZones) {
    struct Case { std::int64_t seconds; const char* text; };
    // Minutes do not roll over into hours: 6001 seconds are 100 minutes and 1 second.
    for (const Case& c : {Case{65, "01:05"}, Case{600, "10:00"}, Case{0, "00:00"}, Case{6001, "100:01"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(sdk::TimeHandle::ParseSecond(c.seconds), c.text);
    }
    engine::testing::Harness game({.scene = "", .utcMilliseconds = March1At10 * 1000, .utcOffsetMinutes = 480});
    sdk::TimeHandle handle;
    EXPECT_EQ(handle.GetTimestamp(), March1At10 * 1000);
    EXPECT_EQ(handle.GetDateTimeByTimestamp(0).hour, 8);
    // The zone's offset is added to the UTC timestamp: 5 h 30 min is 330 minutes of 60000 ms each.
    EXPECT_EQ(sdk::TimeHandle::GetTimeStampByZone("UTC+5:30"), March1At10 * 1000 + 330 * 60000);
    EXPECT_EQ(sdk::TimeHandle::GetTimeStampByZone("UTC"), March1At10 * 1000);
    EXPECT_FALSE(sdk::TimeHandle::GetTimeStampByZone("Mars/Olympus"));
}

} // namespace
