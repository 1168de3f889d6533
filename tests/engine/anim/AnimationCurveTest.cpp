#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, HelpersMakeLinesSCurvesAndConstants) {
    auto line = AnimationCurve::Linear(0, 0, 2, 4);
    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    auto flat = AnimationCurve::Constant(0, 1, 3);
    struct Case { const AnimationCurve* curve; float t; float value; };
    const Case cases[] = {
        {&line, 0, 0},     {&line, 0.5f, 1},  {&line, 1.5f, 3}, {&line, 2, 4},
        {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f},  // 3t^2 - 2t^3
        {&flat, 0.3f, 3},  {&flat, 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, HermiteSegmentsFollowTheTangents) {
    // Steep at both ends: the middle stays at 0.5 by symmetry, the quarter lies above the line.
    AnimationCurve curve({Keyframe(0, 0, 0, 4), Keyframe(1, 1, 4, 0)});
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.53125f, 1e-5f);  // above the straight line, as the slopes say
    // An infinite tangent holds the value up to the next key.
    AnimationCurve stepped({Keyframe(0, 1, 0, AnimationCurve::kStep), Keyframe(1, 5)});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1), 5);
}

TEST(AnimationCurve, WrapModesBeforeAndAfterTheKeys) {
    auto curve = AnimationCurve::Linear(1, 0, 3, 2);  // 0 at t=1 to 2 at t=3
    struct Case { WrapMode mode; float t; float value; };
    const Case cases[] = {
        {WrapMode::ClampForever, 5, 2}, {WrapMode::ClampForever, -4, 0},
        {WrapMode::Loop, 4, 1},         {WrapMode::Loop, 0, 1},
        {WrapMode::PingPong, 4, 1},     {WrapMode::PingPong, 5.5f, 0.5f}, {WrapMode::PingPong, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        curve.preWrapMode = curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, KeysStaySortedAndEmptyCurvesGiveZero) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(3), 0);
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    EXPECT_EQ(curve.AddKey(2, 99), -1);  // that time is taken
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 1);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 2);
    EXPECT_FLOAT_EQ(curve.Duration(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 20);
}

} // namespace
