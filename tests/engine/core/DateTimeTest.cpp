/*
 * Converts Unix times to calendar dates and back, in zones given in minutes from UTC, for ordinary
 * values and for the largest and smallest 64-bit numbers.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using engine::DateTime;

TEST(DateTime, UnixTimesConvertBothWaysInAZone) {
    // The zone of 120 minutes moves the time past midnight, so date and weekday must change too.
    const DateTime t = DateTime::FromUnixMilliseconds(1700000000123, 120);  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(t.ToString(), "2023-11-15 00:13:20");
    EXPECT_EQ(t.millisecond, 123);
    EXPECT_EQ(t.dayOfWeek, 3);
    EXPECT_EQ(t.ToUnixMilliseconds(), 1700000000123);
    // Times before 1970 must round down to the previous day.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToString(), "1969-12-31 23:59:59");
}

// A server or a stored value may send any number: the extremes give a far date, never a fault.
TEST(DateTime, ExtremeUnixTimesAreCutToTheCalendarsReach) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t value : {kMax, kMin}) {
        SCOPED_TRACE(value);
        const DateTime ms = DateTime::FromUnixMilliseconds(value, 14 * 60);
        const DateTime s = DateTime::FromUnixSeconds(value, -12 * 60);
        // The maximum must give a far future year and the minimum must not.
        EXPECT_EQ(value > 0, ms.year > 100000000);
        EXPECT_EQ(value > 0, s.year > 100000000);
        EXPECT_EQ(DateTime::FromUnixMilliseconds(ms.ToUnixMilliseconds(), 14 * 60).ToString(), ms.ToString());
    }
}

} // namespace
