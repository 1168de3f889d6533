#pragma once
#include "engine/core/DateTime.h"

#include <cstdint>

namespace engine {

// The device's wall clock: UTC and local time. The system clock by default; tests (and the program's
// simulated device) may fix it, after which the frame loop advances it with unscaled frame time.
class Clock {
public:
    static std::int64_t UtcNowMilliseconds();
    static std::int64_t UtcNowSeconds() { return UtcNowMilliseconds() / 1000; }
    static DateTime UtcNow() { return DateTime::FromUnixMilliseconds(UtcNowMilliseconds(), 0); }
    static DateTime Now() { return DateTime::FromUnixMilliseconds(UtcNowMilliseconds(), UtcOffsetMinutes()); }
    static int UtcOffsetMinutes();
    // The device zone's offset at another instant (summer time may differ from now's); a fixed
    // offset holds for every instant.
    static int UtcOffsetMinutesAt(std::int64_t utcSeconds);

    static void SetFixed(std::int64_t utcMilliseconds);
    static void SetUtcOffsetMinutes(int minutes);
    static void UseSystemClock();
    static bool IsFixed();
    // Moves a fixed clock on; a system clock ignores it.
    static void Advance(double seconds);
};

} // namespace engine
