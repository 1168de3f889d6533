/*
 * Answers time queries from the system or from fixed values held in one mutex-guarded state. The
 * time and the zone offset are overridden separately, so a fixed time can go with the device's own
 * zone and the other way round; UseSystemClock drops both.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <optional>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    // Fractional so that short steps add up: three advances of 0.0004 s give 1.2 ms, where a
    // whole-millisecond count would stay at 0.
    std::optional<double> fixedMs;  // a fixed clock, in (fractional) milliseconds
    std::optional<int> offsetMinutes;
};

ClockState& State() {
    static ClockState state;
    return state;
}

int SystemOffsetMinutes(std::int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff counts seconds east of UTC: 7200 gives 120, and -12600 gives -210.
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

std::int64_t Clock::UtcNowMilliseconds() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixedMs) return static_cast<std::int64_t>(*s.fixedMs);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int Clock::UtcOffsetMinutes() {
    {
        auto& s = State();
        // The lock must end with this block: UtcNowSeconds below takes the same non-recursive
        // mutex and would deadlock under it.
        std::lock_guard lock(s.mutex);
        if (s.offsetMinutes) return *s.offsetMinutes;
    }
    return SystemOffsetMinutes(UtcNowSeconds());
}

int Clock::UtcOffsetMinutesAt(std::int64_t utcSeconds) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.offsetMinutes) return *s.offsetMinutes;
    }
    return SystemOffsetMinutes(utcSeconds);
}

void Clock::SetFixed(std::int64_t utcMilliseconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedMs = static_cast<double>(utcMilliseconds);
}

void Clock::SetUtcOffsetMinutes(int minutes) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.offsetMinutes = minutes;
}

void Clock::UseSystemClock() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedMs.reset();
    s.offsetMinutes.reset();
}

bool Clock::IsFixed() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.fixedMs.has_value();
}

void Clock::Advance(double seconds) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixedMs) *s.fixedMs += seconds * 1000.0;
}

} // namespace engine
