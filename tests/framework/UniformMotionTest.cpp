/*
 * Tests a component that moves a transform to a target at constant speed and reports through an
 * update and a completion callback. Frames are stepped by hand with a fixed time, so positions
 * after each frame can be computed exactly.
 */
#include "framework/UniformMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

using engine::Runtime;
using engine::Vector3;

// Members are initialised in this order: the harness has to come first because the other two
// create game objects.
struct MotionScene {
    engine::testing::Harness harness;
    fw::UniformMotion* motion = engine::GameObject::Create("Global")->AddComponent<fw::UniformMotion>();
    engine::Transform* piece = engine::GameObject::Create("Piece")->GetTransform();
};

TEST(UniformMotion, MovesAtConstantSpeedAndLandsExactlyOnTheTarget) {
    MotionScene scene;
    int updates = 0, completes = 0;
    Runtime::Step(0.1f);  // the first step of Move uses the frame time of the frame it is called in
    scene.motion->Move(scene.piece, {1, 0, 0}, 5, [&] { ++completes; }, [&] { ++updates; });
    // Speed 5 over 0.1 seconds is 0.5 units, and Move takes that first step itself.
    EXPECT_NEAR(scene.piece->Position().x, 0.5f, 1e-5f);
    Runtime::Step(0.1f);
    EXPECT_NEAR(scene.piece->Position().x, 1.0f, 1e-5f);
    // The target is reached in the second step, but completion is only reported in the frame after
    // it: two updates, then one completion.
    EXPECT_EQ(completes, 0);
    Runtime::Step(0.1f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(scene.piece->Position() == Vector3(1, 0, 0));
    EXPECT_EQ(fw::UniformMotion::Instance.Get(), scene.motion);
}

TEST(UniformMotion, AMotionToWhereItIsCompletesAtOnceWithoutAStep) {
    MotionScene scene;
    int updates = 0, completes = 0;
    scene.piece->SetPosition({2, 3, 0});
    scene.motion->Move(scene.piece, {2, 3, 0}, 5, [&] { ++completes; }, [&] { ++updates; });
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 0);
}

TEST(UniformMotion, StandsStillWhileTimeIsStoppedAndStopsWithTheObject) {
    MotionScene scene;
    int completes = 0;
    engine::Time::SetTimeScale(0);
    // Makes the current frame time zero, so the step inside Move covers no distance either.
    Runtime::Step(0.1f);
    scene.motion->Move(scene.piece, {0, 10, 0}, 5, [&] { ++completes; });
    for (int i = 0; i < 5; ++i) Runtime::Step(0.1f);
    EXPECT_FLOAT_EQ(scene.piece->Position().y, 0);
    engine::Time::SetTimeScale(1);
    Runtime::Step(0.1f);
    EXPECT_NEAR(scene.piece->Position().y, 0.5f, 1e-5f);
    engine::Object::Destroy(scene.piece->GetGameObject());
    // Thirty frames would cover 15 units, more than the 9.5 left, so a motion that survived its
    // object would have completed by now.
    for (int i = 0; i < 30; ++i) Runtime::Step(0.1f);
    EXPECT_EQ(completes, 0);
}

} // namespace
