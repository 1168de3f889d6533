#pragma once
#include <cstdint>

namespace engine {

// The engine's random numbers: integer ranges exclude the maximum, float ranges include it.
// One process-wide generator; tests seed it for repeatable draws.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // 0..1 inclusive
};

} // namespace engine
