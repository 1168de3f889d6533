#pragma once
#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// A small local-time utility: milliseconds counted from 1970-01-01 in the device's zone, and
// "mm:ss" texts. Differences are taken between wall-clock readings, as the date-times they came from
// carry no zone of their own.
class TimeHandle {
public:
    // Made on first use, in the device's zone of that moment. Main thread only.
    static TimeHandle* Instance();
    // Forgets it: the next Instance() makes it again (a fresh start between tests).
    static void ResetForTests();

    engine::DateTime startTime;  // 1970-01-01 00:00:00 UTC seen in the device's zone

    std::int64_t GetTimestamp() const;
    std::int64_t GetTimeSince1970(const engine::DateTime& dt) const;
    engine::DateTime GetDateTimeByTimestamp(std::int64_t ms) const;
    // Minutes and seconds, each padded to two digits ("01:05"); minutes may grow past two digits.
    static std::string ParseSecond(std::int64_t second);
    // Milliseconds from 1970-01-01 to now seen in the named zone: "UTC", "GMT" or a fixed offset such
    // as "UTC+8", "UTC-03:30", "+05:45". Nothing (with a warning) for a zone name it cannot read:
    // this build carries no time-zone database.
    static std::optional<std::int64_t> GetTimeStampByZone(std::string_view zone);

    TimeHandle();
};

} // namespace sdk
