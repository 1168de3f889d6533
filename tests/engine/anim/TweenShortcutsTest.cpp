/*
 * Starts transform tweens through the shortcut functions, advances the engine in fixed steps and
 * compares the transform with values worked out by hand. The tests build a harness first, because
 * the objects, the tweens and the frame stepping belong to engine-wide state rather than to a
 * local object. Most choose linear easing, so the expected value at a given time is plain
 * interpolation. Steps moves time on, while ExpectNear and AngleZ absorb float rounding and the
 * wrap of angles at 180 degrees.
 */
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;
using engine::Quaternion;
using engine::RotateMode;
using engine::Runtime;
using engine::Vector3;

// A quarter second is exact in binary floating point, so four default steps add up to exactly 1 s
// and a one-second tween ends on the fourth, not a step later.
void Steps(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) Runtime::Step(dt);
}

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The z angle of a rotation in -180..180.
float AngleZ(Quaternion q) {
    // An angle of 270 comes back as -90, while exactly 180 stays 180.
    float z = q.EulerAngles().z;
    return z > 180 ? z - 360 : z;
}

TEST(TweenShortcuts, MovesWorldAndLocalPositionsWholeOrByAxis) {
    engine::testing::Harness harness;
    auto* parent = engine::GameObject::Create("Parent");
    // The offset of 100 is what tells the two kinds of move apart: the world tween has to cancel
    // it, the local one has to ignore it.
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    auto* world = engine::GameObject::Create("World", parent)->GetTransform();
    auto* local = engine::GameObject::Create("Local", parent)->GetTransform();
    auto* axis = engine::GameObject::Create("Axis")->GetTransform();
    axis->SetLocalPosition({1, 2, 3});
    engine::TweenMove(world, {0, 50, 0}, 1)->SetEase(Ease::Linear);
    engine::TweenLocalMove(local, {0, 50, 0}, 1)->SetEase(Ease::Linear);
    engine::TweenMoveY(axis, 10, 1)->SetEase(Ease::Linear);
    Steps(2);
    // The world position starts at the parent's (100, 0, 0), so half-way to (0, 50, 0) is (50, 25,
    // 0).
    ExpectNear(world->Position(), {50, 25, 0});
    ExpectNear(local->LocalPosition(), {0, 25, 0});
    // Only y moves: 2 + (10 - 2) * 0.5 = 6, with x and z kept from the start.
    ExpectNear(axis->Position(), {1, 6, 3});
    Steps(2);
    ExpectNear(world->Position(), {0, 50, 0});
    ExpectNear(local->Position(), {100, 50, 0});
    ExpectNear(axis->Position(), {1, 10, 3});
}

TEST(TweenShortcuts, ScalesUniformlyAndByAxis) {
    engine::testing::Harness harness;
    auto* a = engine::GameObject::Create("A")->GetTransform();
    auto* b = engine::GameObject::Create("B")->GetTransform();
    engine::TweenScale(a, 2.0f, 0.5f)->SetEase(Ease::Linear);
    engine::TweenScaleX(b, 3, 0.5f)->SetEase(Ease::Linear);
    Steps(1);
    // A single number scales all three axes: 1 + (2 - 1) * 0.5 = 1.5.
    ExpectNear(a->LocalScale(), {1.5f, 1.5f, 1.5f});
    Steps(1);
    ExpectNear(a->LocalScale(), {2, 2, 2});
    ExpectNear(b->LocalScale(), {3, 1, 1});
}

TEST(TweenShortcuts, RotateModesTakeTheirOwnWay) {
    // Angles are in degrees about z. For the two add modes `end` is an amount to turn by, not a
    // heading: 30 plus 90 ends at 120, with 75 at half time.
    struct Case { RotateMode mode; float start; float end; float half; float last; };
    const Case cases[] = {
        {RotateMode::Fast, 170, -170, 180, -170},          // through 180, not back through 0
        {RotateMode::Fast, 10, 350, 0, -10},               // through 0
        {RotateMode::FastBeyond360, 0, 270, 135, -90},     // the long way when asked
        {RotateMode::LocalAxisAdd, 30, 90, 75, 120},       // adds to where it is
        {RotateMode::WorldAxisAdd, 30, -60, 0, -30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new harness and object for each case keep a rotation or tween from carrying over into
        // the next one.
        engine::testing::Harness harness;
        auto* t = engine::GameObject::Create("R")->GetTransform();
        t->SetEulerAngles({0, 0, c.start});
        engine::TweenRotate(t, {0, 0, c.end}, 1, c.mode)->SetEase(Ease::Linear);
        Steps(2);
        // Signs are dropped at half time because 180 and -180 are the same rotation and rounding
        // may give either. The final check keeps the sign.
        EXPECT_NEAR(std::fabs(AngleZ(t->Rotation())), std::fabs(c.half), 1e-2f);
        Steps(2);
        EXPECT_NEAR(AngleZ(t->Rotation()), c.last, 1e-2f);
    }
}

TEST(TweenShortcuts, FullTurnsPassThroughEveryQuarter) {
    engine::testing::Harness harness;
    auto* t = engine::GameObject::Create("R")->GetTransform();
    // 720 degrees in 2 s is 360 degrees a second. The samples on the way matter, since a tween
    // that took the shortest path would not move at all: start and end are the same rotation.
    engine::TweenLocalRotate(t, {0, 0, 720}, 2, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Steps(1);  // a quarter of a second: 90 degrees
    EXPECT_NEAR(AngleZ(t->LocalRotation()), 90, 1e-2f);
    Steps(2);  // 270
    EXPECT_NEAR(AngleZ(t->LocalRotation()), -90, 1e-2f);
    Steps(5);
    EXPECT_TRUE(t->LocalRotation() == Quaternion::identity());
}

TEST(TweenShortcuts, PunchAndShakeMoveAwayAndComeBackExactly) {
    engine::testing::Harness harness;
    // A fixed seed makes the shake take the same path on each run, so the lower bound on its
    // distance cannot fail by chance.
    engine::Random::InitState(7);
    auto* punch = engine::GameObject::Create("Punch")->GetTransform();
    auto* shake = engine::GameObject::Create("Shake")->GetTransform();
    auto* scale = engine::GameObject::Create("Scale")->GetTransform();
    punch->SetLocalPosition({5, 5, 0});
    shake->SetLocalPosition({5, 5, 0});
    engine::TweenPunchPosition(punch, {0, 20, 0}, 1);
    engine::TweenShakePosition(shake, 1, 10.0f);
    engine::TweenPunchScale(scale, {0.5f, 0.5f, 0}, 1, 4, 0.5f);
    float furthestPunch = 0, furthestShake = 0, lowestScale = 1;
    // Small steps are needed to catch the extremes of the swings, which quarter-second steps could
    // jump over.
    for (int i = 0; i < 50; ++i) {
        Runtime::Step(0.02f);
        furthestPunch = std::max(furthestPunch, std::fabs(punch->LocalPosition().y - 5));
        furthestShake = std::max(furthestShake, Vector3::Distance(shake->LocalPosition(), {5, 5, 0}));
        lowestScale = std::min(lowestScale, scale->LocalScale().x);
        EXPECT_NEAR(punch->LocalPosition().x, 5, 1e-4f);
    }
    EXPECT_GT(furthestPunch, 15);
    EXPECT_LE(furthestPunch, 20 + 1e-3f);
    EXPECT_GT(furthestShake, 3);
    // The shake may reach 10 on x and on y together, so the distance is bounded by the diagonal,
    // about 14.14, not by 10.
    EXPECT_LE(furthestShake, 10 * std::sqrt(2.0f) + 1e-3f);
    EXPECT_LT(lowestScale, 1);  // the back swing, half as far
    EXPECT_GT(lowestScale, 0.7f);
    // Fifty steps of 0.02 only come to about 1 s, as 0.02 is not exact in a float. One more step
    // makes sure the tweens have ended before the tight comparison with the rest position.
    Steps(1);
    ExpectNear(punch->LocalPosition(), {5, 5, 0}, 1e-5f);
    ExpectNear(shake->LocalPosition(), {5, 5, 0}, 1e-5f);
    ExpectNear(scale->LocalScale(), {1, 1, 1}, 1e-5f);
}

TEST(TweenShortcuts, TweensAreKilledByTheirTransform) {
    engine::testing::Harness harness;
    auto* t = engine::GameObject::Create("T")->GetTransform();
    engine::TweenMoveX(t, 10, 1);
    engine::TweenScale(t, 2.0f, 1);
    engine::TweenShakeRotation(t, 1, {0, 0, 30});
    EXPECT_TRUE(engine::Tweens::IsTweening(t));
    // The shortcuts register the transform as the target of their tweens, so one call finds all
    // three. No step has run yet, which is why the position must still be zero afterwards.
    EXPECT_EQ(engine::Tweens::Kill(t), 3);
    Steps(2);
    ExpectNear(t->LocalPosition(), {0, 0, 0});
}

TEST(TweenShortcuts, ATweenOfADestroyedObjectStopsAndANullOneIsInert) {
    engine::testing::Harness harness;
    auto* go = engine::GameObject::Create("Gone");
    int calls = 0;
    engine::TweenMove(go->GetTransform(), {10, 0, 0}, 1)->OnComplete([&] { ++calls; });
    engine::TweenPunchRotation(go->GetTransform(), {0, 0, 40}, 1)->OnComplete([&] { ++calls; });
    Steps(1);
    engine::Object::Destroy(go);
    // Two more seconds is well past the 1 s duration, so a tween that had survived would have
    // completed and raised the count.
    Steps(8);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    // The result for a null transform is still an object that can be called, so callers may chain
    // settings without checking it.
    auto inert = engine::TweenScale(nullptr, 2.0f, 1);
    EXPECT_FALSE(inert->IsActive());
}

} // namespace
