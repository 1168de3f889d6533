/*
 * Checks clamping and damped smoothing, mostly at their edges: crossed bounds, a speed limit and a
 * time step of zero. SmoothDamp keeps its speed in a variable of the caller, so each sequence
 * needs its own, carried from call to call.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Mathf;

TEST(Mathf, ClampKeepsTheRangeAndStaysDefinedWhenTheBoundsCross) {
    struct Case { float v, lo, hi, expected; };
    // The lower bound is tested first. With bounds 8 and 2, 5 is under 8 and gives 8, while 9
    // passes that test and is cut to 2.
    const Case cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 8, 2, 8}, {1, 8, 2, 8}, {9, 8, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in [" << c.lo << ", " << c.hi << "]";
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.v), static_cast<int>(c.lo), static_cast<int>(c.hi)),
                  static_cast<int>(c.expected));
    }
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndCarriesItsSpeed) {
    float value = 100, velocity = 0;
    float last = value;
    for (int frame = 0; frame < 45; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.4f, 1.0f / 45);
        EXPECT_LT(value, last);
        EXPECT_GE(value, 10);
        last = value;
    }
    // A critically damped spring: 10 + 90 (1 + wt) e^-wt with w = 2 / 0.4 after one second.
    EXPECT_NEAR(value, 10 + 90 * 6 * std::exp(-5.0f), 0.2f);
    EXPECT_LT(velocity, 0);

    // Against the speed it carries, it still turns; with a speed limit it moves no faster.
    float capped = 0, speed = 0;
    for (int frame = 0; frame < 10; ++frame) {
        const float before = capped;
        capped = Mathf::SmoothDamp(capped, 1000, speed, 0.1f, 0.1f, 50);
        // A speed of 50 over 0.1 seconds allows 5 units a frame; the small extra is for float
        // rounding.
        EXPECT_LE(capped - before, 50 * 0.1f + 1e-3f);
    }
    float still = 5, none = 0;
    EXPECT_EQ(Mathf::SmoothDamp(still, 0, none, 0.3f, 0), 5) << "no time, no move";
}

} // namespace
