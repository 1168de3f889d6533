#include "engine/anim/Tween.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

TEST(Tween, FloatTweenEasesOutToTheEndAndCompletesOnce) {
    engine::Runtime::Reset();
    float value = 10;
    int updates = 0, completes = 0;
    engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 20, 0.4f)
        ->OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    engine::Runtime::Step(0.2f);
    EXPECT_NEAR(value, 17.5f, 1e-4f);  // out-quad at half time covers three quarters
    for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.2f);
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST(Tween, KillWithCompleteJumpsToTheEnd) {
    engine::Runtime::Reset();
    float value = 0;
    bool completed = false;
    auto tween = engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 5, 1);
    tween->OnComplete([&] { completed = true; });
    tween->Kill(true);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_TRUE(completed);
    engine::Runtime::Step(0.1f);
    EXPECT_FLOAT_EQ(value, 5);
}

} // namespace
