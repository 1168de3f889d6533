#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

namespace {

using engine::Mathf;

TEST(Mathf, ClampKeepsTheRangeAndStaysDefinedWhenTheBoundsCross) {
    struct Case { float v, lo, hi, expected; };
    const Case cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 8, 2, 8}, {1, 8, 2, 8}, {9, 8, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in [" << c.lo << ", " << c.hi << "]";
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.v), static_cast<int>(c.lo), static_cast<int>(c.hi)),
                  static_cast<int>(c.expected));
    }
}

} // namespace
