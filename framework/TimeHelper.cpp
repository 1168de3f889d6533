/*
 * Works on whole seconds of the device clock, formats them as text and keeps the daily sign date.
 * Expiry and remaining time both measure from ClientNowSeconds, and the date texts share one
 * formatter. The sign date goes by calendar fields instead: SignUpdate compares the stored ones
 * with today and SaveSignTime overwrites all three.
 */
#include "framework/TimeHelper.h"

#include "engine/core/Clock.h"
#include "framework/Data.h"
#include "framework/StringUtils.h"

#include <cstdio>

namespace fw {
namespace {

std::string Stamp(const engine::DateTime& t) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buffer;
}

}  // namespace

const engine::DateTime& TimeHelper::startTime() {
    // The offset is the one in force at second 0, which may differ from today's.
    static const engine::DateTime start = engine::DateTime::FromUnixSeconds(0, engine::Clock::UtcOffsetMinutesAt(0));
    return start;
}

std::int64_t TimeHelper::ClientNow() { return ClientNowSeconds(); }

std::int64_t TimeHelper::ClientNowSeconds() { return engine::Clock::UtcNowMilliseconds() / 1000; }

std::int64_t TimeHelper::DateTime2Seconds(const engine::DateTime& dateTime) { return dateTime.ToUnixMilliseconds() / 1000; }

std::string TimeHelper::DateTime2SecondsStr(const engine::DateTime& dateTime) { return Stamp(dateTime); }

std::string TimeHelper::LongToTime(std::int64_t time) {
    return Stamp(engine::DateTime::FromUnixSeconds(time, engine::Clock::UtcOffsetMinutesAt(time)));
}

bool TimeHelper::Expired(std::int64_t startTime, std::int32_t validityPeriod) {
    // The last second is exclusive: with start 100 and period 60, 159 is still valid and 160 has
    // expired.
    return ClientNowSeconds() - startTime >= validityPeriod;
}

float TimeHelper::TimeRemainingSeconds(std::int64_t startTime, std::int64_t prescription) {
    std::int64_t left = startTime + prescription - ClientNowSeconds();
    return left <= 0 ? 0.0f : static_cast<float>(left);
}

std::string TimeHelper::TimeRemainingSecondsText(std::int64_t startTime, std::int64_t prescription, bool flag) {
    // The remaining time is already held at 0, so a period that has run out shows as zero time,
    // not as a negative one.
    return TimeText(static_cast<std::int32_t>(TimeRemainingSeconds(startTime, prescription)), flag);
}

std::string TimeHelper::TimeText(std::int32_t time, bool flag) { return StringUtils::TimeText(time, flag); }

// Year decides before month and month before day, so a stored 31 December gives way to 1 January
// of the next year. Year 0 counts as nothing stored. A stored date later than today is kept, so
// turning the clock back does not rewrite it.
void TimeHelper::SignUpdate() {
    const engine::DateTime today = engine::Clock::Now();
    const std::int32_t year = Data::_Year();
    if (year == 0) { SaveSignTime(); return; }
    if (year > today.year) return;
    if (year < today.year) { SaveSignTime(); return; }
    const std::int32_t month = Data::_Month();
    if (month > today.month) return;
    if (month < today.month) { SaveSignTime(); return; }
    if (Data::_Day() >= today.day) return;
    SaveSignTime();
}

void TimeHelper::SaveSignTime() {
    const engine::DateTime today = engine::Clock::Now();
    Data::Set_Year(today.year);
    Data::Set_Month(today.month);
    Data::Set_Day(today.day);
}

} // namespace fw
