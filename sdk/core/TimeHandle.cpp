/*
 * Converts between date-times and milliseconds counted from the zone-shifted 1970 held in
 * startTime, whose offset is taken when the object is made. Instance() makes the shared object on
 * first use, and GetTimestamp() feeds the current time through GetTimeSince1970(). ParseSecond()
 * and GetTimeStampByZone() are static and need no instance.
 */
#include "sdk/core/TimeHandle.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <charconv>
#include <memory>

namespace sdk {
namespace {

// The reading of a clock face: the date-time's fields taken as if they were UTC.
std::int64_t WallMilliseconds(const engine::DateTime& dt) {
    // At offset +480 the instant 0 reads 08:00, so the result is 0 + 480 * 60000 = 28800000.
    return dt.ToUnixMilliseconds() + static_cast<std::int64_t>(dt.utcOffsetMinutes) * 60000;
}

// Built in place: g++ 12 warns (falsely) about the temporary of a literal joined to a string.
std::string TwoDigits(std::int64_t value) {
    std::string text = std::to_string(value);
    if (value < 10) text.insert(0, 1, '0');
    return text;
}

// Takes an optional UTC or GMT prefix, then a sign, hours and optional minutes. "UTC-03:30" gives
// sign -1, 3 and 30, so -(3 * 60 + 30) = -210.
std::optional<int> ParseOffsetMinutes(std::string_view zone) {
    if (zone.starts_with("UTC") || zone.starts_with("GMT")) zone.remove_prefix(3);
    if (zone.empty()) return 0;
    const int sign = zone.front() == '-' ? -1 : zone.front() == '+' ? 1 : 0;
    if (sign == 0) return std::nullopt;
    zone.remove_prefix(1);
    int hours = 0, minutes = 0;
    auto [end, ec] = std::from_chars(zone.data(), zone.data() + zone.size(), hours);
    if (ec != std::errc() || end == zone.data()) return std::nullopt;
    std::string_view rest(end, static_cast<std::size_t>(zone.data() + zone.size() - end));
    if (!rest.empty()) {
        if (rest.front() != ':') return std::nullopt;
        rest.remove_prefix(1);
        auto [mEnd, mEc] = std::from_chars(rest.data(), rest.data() + rest.size(), minutes);
        // The digits must run to the end of the text, so "+05:45x" is refused.
        if (mEc != std::errc() || mEnd != rest.data() + rest.size()) return std::nullopt;
    }
    if (hours > 14 || minutes > 59) return std::nullopt;
    return sign * (hours * 60 + minutes);
}

}  // namespace

namespace {

std::unique_ptr<TimeHandle>& Made() {
    static std::unique_ptr<TimeHandle> instance;
    return instance;
}

}  // namespace

TimeHandle* TimeHandle::Instance() {
    auto& instance = Made();
    if (!instance) instance = std::make_unique<TimeHandle>();
    return instance.get();
}

// Destroys the object, so a pointer kept from an earlier Instance() must not be used again.
void TimeHandle::ResetForTests() { Made().reset(); }

TimeHandle::TimeHandle() : startTime(engine::DateTime::FromUnixMilliseconds(0, engine::Clock::UtcOffsetMinutes())) {}

std::int64_t TimeHandle::GetTimestamp() const { return GetTimeSince1970(engine::Clock::Now()); }

std::int64_t TimeHandle::GetTimeSince1970(const engine::DateTime& dt) const {
    // With equal offsets the shifts cancel and the result is plain Unix milliseconds; a dt whose
    // offset is one hour further east adds 3600000.
    return WallMilliseconds(dt) - WallMilliseconds(startTime);
}

engine::DateTime TimeHandle::GetDateTimeByTimestamp(std::int64_t ms) const {
    return engine::DateTime::FromUnixMilliseconds(startTime.ToUnixMilliseconds() + ms, startTime.utcOffsetMinutes);
}

std::string TimeHandle::ParseSecond(std::int64_t second) { return TwoDigits(second / 60) + ":" + TwoDigits(second % 60); }

std::optional<std::int64_t> TimeHandle::GetTimeStampByZone(std::string_view zone) {
    auto offset = ParseOffsetMinutes(zone);
    if (!offset) {
        engine::Log::Warning("TimeHandle: unknown time zone '" + std::string(zone) + "'");
        return std::nullopt;
    }
    return engine::Clock::UtcNowMilliseconds() + static_cast<std::int64_t>(*offset) * 60000;
}

} // namespace sdk
