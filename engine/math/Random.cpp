/*
 * Draws all numbers from one shared 64-bit Mersenne Twister, created on first use and seeded from
 * the system's random device until InitState reseeds it.
 */
#include "engine/math/Random.h"

#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range yields its minimum; the distribution below needs min <= max.
    // Range(0, 3) draws 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    // 24 random bits over 2^24 - 1, so both ends can come up.
    return static_cast<float>(Generator()() >> 40) / static_cast<float>((1u << 24) - 1);
}

} // namespace engine
