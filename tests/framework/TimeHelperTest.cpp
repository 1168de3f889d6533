/*
 * Checks the time helper's conversions, expiry rules and sign-in date, then the GameTimer that is
 * advanced by hand. Tests that depend on the date start the harness at a chosen UTC instant and,
 * if needed, a zone offset, so results don't vary with the machine's clock. The timer tests need
 * no harness, because time enters them only through UpdateTimer.
 */
#include "engine/core/Clock.h"
#include "engine/testing/Harness.h"
#include "framework/Data.h"
#include "framework/GameTimer.h"
#include "framework/TimeHelper.h"

#include <gtest/gtest.h>

namespace {

engine::testing::HarnessOptions At(std::int64_t utcMilliseconds, int utcOffsetMinutes = 0) {
    engine::testing::HarnessOptions options;
    options.utcMilliseconds = utcMilliseconds;
    options.utcOffsetMinutes = utcOffsetMinutes;
    return options;
}

using fw::Data;
using fw::GameTimer;
using fw::TimeHelper;

TEST(TimeHelper, ClockTextsWrapMinutesAtSixtyAndHoursAtSixty) {
    struct Case { int time; bool flag; const char* text; };
    // With the flag set the hours are lost, so 3600 s reads 00:00. Without it hours run past 24,
    // as in 25:01:01, and start again from 00 at 60.
    const Case cases[] = {
        {59, true, "00:59"},        {3600, true, "00:00"},          {125, true, "02:05"},
        {25 * 3600 + 61, false, "25:01:01"}, {60 * 3600, false, "00:00:00"}, {0, false, "00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(TimeHelper::TimeText(c.time, c.flag), c.text);
    }
}

TEST(TimeHelper, SecondsCountFromUtcWhateverTheZone) {
    // 2026-07-01 12:00:00 UTC, in a zone two hours ahead (summer time).
    engine::testing::Harness game(At(1782907200000, 120));
    EXPECT_EQ(TimeHelper::ClientNow(), 1782907200);
    EXPECT_EQ(TimeHelper::Now(), 1782907200);
    EXPECT_EQ(TimeHelper::ClientNowSeconds(), 1782907200);
    auto local = engine::Clock::Now();
    EXPECT_EQ(local.hour, 14);
    // The local hour is 14, but the zone's two hours are taken off again, which gives the same UTC
    // seconds as above.
    EXPECT_EQ(TimeHelper::DateTime2Seconds(local), 1782907200);
    EXPECT_EQ(TimeHelper::DateTime2SecondsStr(local), "2026/07/01 14:00:00");
    EXPECT_EQ(TimeHelper::LongToTime(1782907200), "2026/07/01 14:00:00");
}

TEST(TimeHelper, ExpiryAndRemainingTimeNeverGoBelowZero) {
    engine::testing::Harness game;
    const std::int64_t now = TimeHelper::ClientNowSeconds();
    // A start 10 s ago with a length of 10 s ends exactly now, and that already counts as expired;
    // with 9 s gone there is still one second left.
    EXPECT_TRUE(TimeHelper::Expired(now - 10, 10));
    EXPECT_FALSE(TimeHelper::Expired(now - 9, 10));
    // This period ended 70 s ago, and the result is held at 0 instead of going to -70.
    EXPECT_EQ(TimeHelper::TimeRemainingSeconds(now - 100, 30), 0.0f);
    EXPECT_EQ(TimeHelper::TimeRemainingSecondsText(now - 100, 30, true), "00:00");
    EXPECT_EQ(TimeHelper::TimeRemainingSecondsText(now - 100, 30, false), "00:00:00");
    EXPECT_EQ(TimeHelper::TimeRemainingSeconds(now, 90), 90.0f);
    EXPECT_EQ(TimeHelper::TimeRemainingSecondsText(now, 3725, false), "01:02:05");
}

TEST(TimeHelper, SignUpdateStoresTodayOnlyWhenTheStoredDateIsMissingOrEarlier) {
    engine::testing::Harness game(At(1767268800000));  // 2026-01-01 12:00 UTC
    // First call, before the test has set a date of its own: today's date gets stored.
    TimeHelper::SignUpdate();
    EXPECT_EQ(Data::_Year(), 2026);
    EXPECT_EQ(Data::_Month(), 1);
    EXPECT_EQ(Data::_Day(), 1);

    struct Case { int year, month, day; bool stores; };
    // A stored date equal to or later than today, even by a year, is left alone. Day 0 is before
    // day 1, so that date is replaced.
    const Case cases[] = {
        {2026, 1, 1, false}, {2027, 1, 1, false}, {2026, 2, 1, false}, {2025, 12, 31, true}, {2026, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // The date is written afresh for each case, because SignUpdate may have replaced the
        // previous one.
        Data::Set_Year(c.year);
        Data::Set_Month(c.month);
        Data::Set_Day(c.day);
        TimeHelper::SignUpdate();
        EXPECT_EQ(Data::_Year(), c.stores ? 2026 : c.year);
        EXPECT_EQ(Data::_Day(), c.stores ? 1 : c.day);
    }
}

TEST(TimeHelper, SignUpdateStoresTodayWhenTheStoredMonthIsEarlierInTheSameYear) {
    engine::testing::Harness game(At(1773576000000));  // 2026-03-15 12:00 UTC
    struct Case { int month, day; bool stores; };
    // A later day of an earlier month is still an earlier date: the day alone must not decide.
    const Case cases[] = {{2, 20, true}, {1, 31, true}, {2, 15, true}, {3, 20, false}, {4, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "2026-" << c.month << "-" << c.day);
        Data::Set_Year(2026);
        Data::Set_Month(c.month);
        Data::Set_Day(c.day);
        TimeHelper::SignUpdate();
        EXPECT_EQ(Data::_Month(), c.stores ? 3 : c.month);
        EXPECT_EQ(Data::_Day(), c.stores ? 15 : c.day);
    }
}

TEST(GameTimer, ExpiresOnceWhenTheTimeRunPassesTheEnd) {
    GameTimer timer(3);
    int ticks = 0;
    // The id that Add returns is kept, as it is what Remove needs later to detach this handler.
    int id = timer.tickEvent.Add([&] { ++ticks; });
    timer.UpdateTimer(1);
    EXPECT_EQ(timer.CurrentTime(), 0.0f) << "not ticking before StartTimer";
    timer.StartTimer();
    for (int i = 0; i < 3; ++i) timer.UpdateTimer(1);
    EXPECT_EQ(ticks, 0) << "3 is not greater than 3";
    // Brings the time run to 4, past the end of 3: the event fires and ticking stops, so the next
    // update adds nothing.
    timer.UpdateTimer(1);
    timer.UpdateTimer(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.IsTicking());
    timer.ContinueTimer();
    timer.UpdateTimer(1);
    EXPECT_EQ(ticks, 2) << "continuing keeps the time run, which is past the end";
    timer.tickEvent.Remove(id);
    // The handler is gone by now, so running 5 s past the end again leaves the count at 2.
    timer.ReStartTimer();
    timer.UpdateTimer(5);
    EXPECT_EQ(ticks, 2);
}

TEST(GameTimer, TextsInMinutesAndSeconds) {
    GameTimer timer(125.9f);
    timer.StartTimer();
    timer.UpdateTimer(0.5f);
    // 125.9 - 0.5 leaves 125.4 s, shown as 125 whole seconds, or 02:05.
    EXPECT_EQ(timer.CountDown(), "02:05");
    // Moves the end but keeps the 0.5 s already run. The next update makes that 4500 s, shown as
    // 75:00 since minutes don't roll over into hours here, with 500 s or 08:20 left.
    timer.ResetEndTimer(5000);
    timer.UpdateTimer(4499.5f);
    EXPECT_EQ(timer.TimerToStrng(), "75:00");
    EXPECT_EQ(timer.CountDown(), "08:20");
}

} // namespace
