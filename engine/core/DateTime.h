#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time of day, in some time zone (its offset from UTC is kept).
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 = Sunday
    int dayOfYear = 1;  // 1..366
    int utcOffsetMinutes = 0;

    // Times from outside may be anything: those beyond some hundred million years either side of
    // 1970 are taken as that limit.
    static DateTime FromUnixMilliseconds(std::int64_t ms, int utcOffsetMinutes = 0);
    static DateTime FromUnixSeconds(std::int64_t s, int utcOffsetMinutes = 0);
    // A calendar value in the given zone; day and month overflow are normalised.
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int utcOffsetMinutes = 0);
    std::int64_t ToUnixMilliseconds() const;
    std::int64_t ToUnixSeconds() const { return ToUnixMilliseconds() / 1000; }
    DateTime Date() const { return FromCivil(year, month, day, 0, 0, 0, utcOffsetMinutes); }
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;

    static bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
    static int DaysInMonth(int year, int month);
};

} // namespace engine
