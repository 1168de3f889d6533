/*
 * Converts between Unix times and calendar fields with integer arithmetic, taking the zone as a
 * fixed offset in minutes. Both directions pass through a count of days since 1970-01-01.
 * FromUnixSeconds and FromCivil end in FromUnixMilliseconds, which fills the fields, so
 * out-of-range input comes out normalised.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years start in March here, so a leap day comes last and needs no special case.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: January has month index 10, so 1 January is (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Day 0 arrives here with yoe 369, era 4 and month 1: 369 + 1600 + 1 = 1970. The month must be
    // set first.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Rounds down where plain division rounds towards zero: one millisecond before 1970 is day -1, not
// day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// About 146 million years: far enough that no real time is cut, near enough that adding a zone
// offset and converting back to milliseconds cannot overflow.
constexpr std::int64_t kLimitMs = std::int64_t{1} << 62;

}  // namespace

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime DateTime::FromUnixSeconds(std::int64_t s, int utcOffsetMinutes) {
    // Clamped before the multiplication, which could overflow otherwise.
    return FromUnixMilliseconds(std::clamp(s, -kLimitMs / 1000, kLimitMs / 1000) * 1000, utcOffsetMinutes);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, int utcOffsetMinutes) {
    std::int64_t local = std::clamp(ms, -kLimitMs, kLimitMs) + static_cast<std::int64_t>(utcOffsetMinutes) * 60000;
    std::int64_t days = FloorDiv(local, 86400000);
    std::int64_t inDay = local - days * 86400000;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(inDay / 3600000);
    t.minute = static_cast<int>(inDay / 60000 % 60);
    t.second = static_cast<int>(inDay / 1000 % 60);
    t.millisecond = static_cast<int>(inDay % 1000);
    // days % 7 can be as low as -6, hence the + 7; day -1 gives 10 % 7 = 3, a Wednesday.
    t.dayOfWeek = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1)) + 1;
    t.utcOffsetMinutes = utcOffsetMinutes;
    return t;
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int utcOffsetMinutes) {
    // Normalise the month first, then let the day count carry over.
    std::int64_t y = year + FloorDiv(month - 1, 12);
    // Month 13 becomes 1 of the next year, month 0 becomes 12 of the year before.
    int m = static_cast<int>((month - 1) - FloorDiv(month - 1, 12) * 12) + 1;
    // Counting from the 1st lets day 0 mean the last day of the month before.
    std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(m), 1) + (day - 1);
    std::int64_t local = days * 86400000 + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * 1000;
    return FromUnixMilliseconds(local - static_cast<std::int64_t>(utcOffsetMinutes) * 60000, utcOffsetMinutes);
}

// The weekday and day of year are not read, so changing them by hand has no effect here.
std::int64_t DateTime::ToUnixMilliseconds() const {
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    std::int64_t local = days * 86400000 + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * 1000 + millisecond;
    return local - static_cast<std::int64_t>(utcOffsetMinutes) * 60000;
}

std::string DateTime::ToString() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

} // namespace engine
