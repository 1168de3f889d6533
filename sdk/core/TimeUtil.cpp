/*
 * Converts times by handing the arithmetic to engine::DateTime, and writes and reads the stored
 * text with one field order. The text holds no offset, so a reader must pass the offset of the
 * date-time that was written to get the same instant back.
 */
#include "sdk/core/TimeUtil.h"

#include <cstdio>

namespace sdk {

engine::DateTime TimeUtil::ToDateTime(std::int64_t seconds) { return engine::DateTime::FromUnixSeconds(seconds, 0); }

std::int64_t TimeUtil::ToTimeStamp(const engine::DateTime& dt) { return dt.ToUnixMilliseconds(); }

std::string TimeUtil::ToInvariantText(const engine::DateTime& dt) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", dt.month, dt.day, dt.year, dt.hour, dt.minute,
                  dt.second);
    return text;
}

engine::Result<engine::DateTime> TimeUtil::ParseInvariantText(std::string_view text, int utcOffsetMinutes) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    const std::string copy(text);
    // The extra %c turns trailing text into a seventh item, so only exactly six pass. The month is
    // checked before DaysInMonth() uses it; 02/30/2024 fails on the day, as 30 > 29.
    if (std::sscanf(copy.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6 ||
        month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return engine::Fail("not an invariant date and time: \"" + copy + "\"");
    return engine::DateTime::FromCivil(year, month, day, hour, minute, second, utcOffsetMinutes);
}

} // namespace sdk
