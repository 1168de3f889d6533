#pragma once
#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>

namespace fw {

// The device clock for the games: seconds since 1970, remaining-time arithmetic, clock and date
// texts, and the daily sign date kept in Data (_Year, _Month, _Day, shared with the lucky-draw page).
// It never asks a server. Seconds are counted from UTC, so summer time moves no count; TimeText's
// hours wrap at 60, not 24, as the callers have always seen them.
class TimeHelper {
public:
    // 1970-01-01 00:00:00 UTC in the device's zone, fixed when first used.
    static const engine::DateTime& startTime();

    // Seconds since 1970, truncated.
    static std::int64_t ClientNow();
    static std::int64_t Now() { return ClientNow(); }
    static std::int64_t ClientNowSeconds();
    // Seconds from 1970 to `dateTime` (whatever its zone), truncated.
    static std::int64_t DateTime2Seconds(const engine::DateTime& dateTime);
    // "yyyy/MM/dd HH:mm:ss" of the date-time as it is.
    static std::string DateTime2SecondsStr(const engine::DateTime& dateTime);
    // "yyyy/MM/dd HH:mm:ss" in the device's zone of `time` seconds after 1970.
    static std::string LongToTime(std::int64_t time);

    static bool Expired(std::int64_t startTime, std::int32_t validityPeriod);
    // startTime + prescription - now, never below 0.
    static float TimeRemainingSeconds(std::int64_t startTime, std::int64_t prescription);
    static std::string TimeRemainingSecondsText(std::int64_t startTime, std::int64_t prescription, bool flag);
    // flag: "mm:ss"; otherwise "HH:mm:ss" with the hours taken modulo 60.
    static std::string TimeText(std::int32_t time, bool flag);

    // Stores today as the sign date when the stored one is missing or earlier.
    static void SignUpdate();
    static void SaveSignTime();
};

} // namespace fw
