#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sdk {

// Conversions between seconds or milliseconds since 1970 (no time zone: UTC for server values) and
// date-times, and the invariant date-time text the SDK stores ("MM/dd/yyyy HH:mm:ss"). The stored
// text is a format: the offline box reads back what the host object wrote.
class TimeUtil {
public:
    // 1970-01-01 00:00:00 plus the seconds, in UTC.
    static engine::DateTime ToDateTime(std::int64_t seconds);
    // Whole milliseconds from 1970-01-01 00:00:00 to dt, fraction cut off.
    static std::int64_t ToTimeStamp(const engine::DateTime& dt);

    // "03/01/2024 10:00:00": month/day/year hour:minute:second, two digits each but the year.
    static std::string ToInvariantText(const engine::DateTime& dt);
    // The same form read back, as a time in the zone of `utcOffsetMinutes`; anything else fails.
    static engine::Result<engine::DateTime> ParseInvariantText(std::string_view text, int utcOffsetMinutes);
};

} // namespace sdk
