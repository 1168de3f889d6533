/*
 * Checks the easing curves through Eases::Evaluate, which maps progress t to an eased value. One
 * test walks the whole enum range and pins the ends, another compares chosen curves with worked
 * values, and the last samples Back and Elastic to see them leave the 0 to 1 range. There is no
 * shared state, so the tests can run in any order.
 */
#include "engine/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;
using engine::Eases;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Steps through the enum by number, so the values from Linear to InOutBounce must stay
    // contiguous, with InOutBounce last.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Eases::Name(ease)));
        // Exact comparison, not a near one: a tween must land on its end value without rounding
        // error.
        EXPECT_EQ(Eases::Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Eases::Evaluate(ease, 1), 1.0f);
        EXPECT_EQ(Eases::Evaluate(ease, -1), 0.0f);  // clamped
        EXPECT_EQ(Eases::Evaluate(ease, 2), 1.0f);
        EXPECT_TRUE(std::isfinite(Eases::Evaluate(ease, 0.37f)));
    }
}

TEST(Ease, KnownValuesAlongTheWay) {
    struct Case { Ease ease; float t; float value; };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},  {Ease::InOutSine, 0.5f, 0.5f},   {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InCirc, 0.5f, 0.13397f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBack, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Eases::Name(c.ease)));
        EXPECT_NEAR(Eases::Evaluate(c.ease, c.t), c.value, 1e-4f);
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    float most = 0, least = 0;
    for (float t = 0; t <= 1; t += 0.01f) {
        most = std::max(most, Eases::Evaluate(Ease::OutBack, t));
        least = std::min(least, Eases::Evaluate(Ease::InBack, t));
    }
    EXPECT_GT(most, 1.05f);
    EXPECT_LT(least, -0.05f);
    EXPECT_GT(Eases::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    // A bigger overshoot goes further.
    EXPECT_GT(Eases::Evaluate(Ease::OutBack, 0.6f, 4), Eases::Evaluate(Ease::OutBack, 0.6f));
}

} // namespace
