/*
 * Exercises ParticleSystem by stepping the engine by fixed amounts and then reading the particle
 * count, the particles themselves and the play state. Tests build their systems with Emitter,
 * which gives a fixed seed and a quiet start, then change settings and call Play, Emit or
 * Simulate. The time scale and the object hierarchy are engine-wide, so a harness has to be made
 * before any Emitter. With known steps and a long lifetime, expected counts can be worked out by
 * hand.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::ParticleSystem;
using engine::Runtime;
using engine::Vector3;

void Steps(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Runtime::Step(dt);
}

// A system on its own object that emits nothing until told, with a fixed seed. Make the test's
// harness first: the harness starts a fresh world.
struct Emitter {
    engine::GameObject* go = engine::GameObject::Create("Effect");
    ParticleSystem* ps = nullptr;
    explicit Emitter(float rate = 0, bool playOnAwake = false) {
        // Inactive while it is set up, so that the seed and playOnAwake are already in place when
        // the object is first shown.
        go->SetActive(false);
        ps = go->AddComponent<ParticleSystem>();
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 42;
        ps->main.playOnAwake = playOnAwake;
        // Far longer than the tests run, so the particle count equals the number emitted unless a
        // test shortens the lifetime.
        ps->main.startLifetime = 100;
        ps->emission.rateOverTime = rate;
        go->SetActive(true);
    }
};

TEST(ParticleSystem, EmitsAtItsRateUntilStoppedAndParticlesLiveOn) {
    engine::testing::Harness harness;
    Emitter e(10);
    e.ps->Play();
    Steps(10);
    // One either way, as summed float steps may put the tenth particle just before or after the 1
    // s mark.
    EXPECT_NEAR(e.ps->ParticleCount(), 10, 1);
    EXPECT_TRUE(e.ps->IsPlaying());
    e.ps->Stop();
    const int left = e.ps->ParticleCount();
    Steps(10);
    EXPECT_EQ(e.ps->ParticleCount(), left);
    EXPECT_FALSE(e.ps->IsPlaying());
    // Stop only ends emission. The system counts as alive for as long as particles are left, here
    // until Clear.
    EXPECT_TRUE(e.ps->IsAlive());
    e.ps->Clear();
    EXPECT_FALSE(e.ps->IsAlive());
}

TEST(ParticleSystem, BurstsFireAtTheirTimesWithTheirCycles) {
    engine::testing::Harness harness;
    Emitter e;
    e.ps->main.loop = false;
    e.ps->main.duration = 2;
    // The fields are time, least and greatest count, cycles, interval between cycles, and
    // probability. The second burst gives 2 particles at 0.5, 0.6 and 0.7 s.
    e.ps->emission.bursts = {{0, 5, 5, 1, 0.01f, 1}, {0.5f, 2, 2, 3, 0.1f, 1}, {1.5f, 1, 1, 1, 0.01f, 0}};
    e.ps->Play();
    Steps(1);
    EXPECT_EQ(e.ps->ParticleCount(), 5);
    Steps(5);  // 0.6
    // 5 from the first burst plus two cycles of 2. The third cycle, at 0.7 s, brings the total to
    // 11.
    EXPECT_EQ(e.ps->ParticleCount(), 9);
    Steps(14);  // 2.0: the third burst never fires (probability 0)
    EXPECT_EQ(e.ps->ParticleCount(), 11);
    EXPECT_FALSE(e.ps->IsEmitting());
}

TEST(ParticleSystem, AOneShotEndsWhenItsLastParticleDies) {
    engine::testing::Harness harness;
    Emitter e;
    e.ps->main.loop = false;
    e.ps->main.duration = 0.5f;
    e.ps->main.startLifetime = 0.5f;
    e.ps->emission.bursts = {{0, 3, 3, 1, 0.01f, 1}};
    e.ps->Play();
    Steps(3);
    EXPECT_TRUE(e.ps->IsPlaying());
    EXPECT_EQ(e.ps->ParticleCount(), 3);
    // Now at 0.8 s: emission ended at 0.5 s and the particles born at the start have outlived
    // their 0.5 s, so the system stops by itself.
    Steps(5);
    EXPECT_EQ(e.ps->ParticleCount(), 0);
    EXPECT_FALSE(e.ps->IsPlaying());
    EXPECT_FALSE(e.ps->IsAlive());
}

TEST(ParticleSystem, LoopsEmitTheirBurstsAgain) {
    engine::testing::Harness harness;
    Emitter e;
    e.ps->main.duration = 1;
    e.ps->emission.bursts = {{0, 4, 4, 1, 0.01f, 1}};
    e.ps->Play();
    Steps(25);  // 2.5 s: loops starting at 0, 1 and 2
    // Three loops of 4. The 100 s lifetime keeps the earlier loops' particles in the count.
    EXPECT_EQ(e.ps->ParticleCount(), 12);
}

TEST(ParticleSystem, GravityColourSizeAndSheetFramesOverLifetime) {
    engine::testing::Harness harness;
    Emitter e;
    e.ps->main.startSpeed = 0;
    e.ps->main.startLifetime = 2;
    e.ps->main.gravityModifier = 1;
    e.ps->main.startColor = engine::Color(1, 0, 0, 1);
    e.ps->colorOverLifetime.enabled = true;
    // Alpha falls from 1 to 0 over the lifetime, and so does the size below, so both read 0.5 at
    // half life.
    e.ps->colorOverLifetime.color = engine::Gradient{{{engine::Color(1, 1, 1, 1), 0}, {engine::Color(1, 1, 1, 0), 1}}};
    e.ps->sizeOverLifetime.enabled = true;
    e.ps->sizeOverLifetime.size = engine::MinMaxCurve(1, engine::AnimationCurve::Linear(0, 1, 1, 0));
    e.ps->textureSheetAnimation.enabled = true;
    e.ps->textureSheetAnimation.numTilesX = 2;
    e.ps->textureSheetAnimation.numTilesY = 2;
    e.ps->Emit(1);
    Steps(10);  // 1 s: half its life
    ASSERT_EQ(e.ps->ParticleCount(), 1);
    const auto& p = e.ps->Particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // A fall of 1 s from rest is about 4.9 units; the loose bound leaves room for the error of
    // stepwise integration.
    EXPECT_LT(p.position.y, -4);
    EXPECT_NEAR(p.GetCurrentColor().a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(p.GetCurrentColor().g, 0);  // the start colour tints the gradient
    EXPECT_NEAR(p.GetCurrentSize(), 0.5f, 1e-3f);
    // The 2 x 2 sheet has frames 0 to 3, and half of the lifetime is 0.5 x 4 = 2.
    EXPECT_EQ(p.sheetFrame, 2);
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum) {
    engine::testing::Harness harness;
    Emitter e(1000);
    e.ps->main.maxParticles = 25;
    e.ps->Play();
    // 0.5 s at 1000 a second would be 500 particles without the limit.
    Steps(5);
    EXPECT_EQ(e.ps->ParticleCount(), 25);
}

TEST(ParticleSystem, LocalParticlesFollowTheEmitterWorldOnesStay) {
    engine::testing::Harness harness;
    Emitter local, world;
    for (auto* e : {&local, &world}) {
        e->ps->main.startSpeed = 0;
        e->ps->shape.enabled = false;
        e->ps->Emit(1);
    }
    world.ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // The first particle was emitted in local space, so it is dropped and another emitted once the
    // world setting is in force.
    world.ps->Clear();
    world.ps->Emit(1);
    // Moved after emission and without a step, so the difference in WorldPosition comes from the
    // simulation space alone.
    local.go->GetTransform()->SetPosition({5, 0, 0});
    world.go->GetTransform()->SetPosition({5, 0, 0});
    EXPECT_NEAR(local.ps->WorldPosition(local.ps->Particles()[0]).x, 5, 1e-4f);
    EXPECT_NEAR(world.ps->WorldPosition(world.ps->Particles()[0]).x, 0, 1e-4f);
}

TEST(ParticleSystem, ScalingModesScaleParticlesOrOnlyTheShape) {
    struct Case { engine::ParticleSystemScalingMode mode; float size; };
    const Case cases[] = {
        {engine::ParticleSystemScalingMode::Local, 0.1f},     // the system's own scale only
        {engine::ParticleSystemScalingMode::Hierarchy, 0.2f},  // the parent's too
        {engine::ParticleSystemScalingMode::Shape, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new harness for each case, so that objects of the case before do not remain in the
        // world.
        engine::testing::Harness harness;
        Emitter e;
        auto* parent = engine::GameObject::Create("Parent");
        parent->GetTransform()->SetLocalScale({2, 2, 2});
        e.go->GetTransform()->SetParent(parent->GetTransform(), false);
        e.go->GetTransform()->SetLocalScale({0.1f, 0.1f, 0.1f});
        e.ps->main.scalingMode = c.mode;
        e.ps->Emit(1);
        // The system's scale is 0.1 and its parent's 2, so Hierarchy gives 0.1 x 2 = 0.2, while
        // Shape leaves the particle at its full size of 1.
        EXPECT_NEAR(e.ps->WorldSize(e.ps->Particles()[0]), c.size, 1e-5f);
    }
}

TEST(ParticleSystem, ShapesPlaceAndAimTheirParticles) {
    engine::testing::Harness harness;
    Emitter e;
    e.ps->main.startSpeed = 1;
    // A reference into the system: changes made here apply to the next Emit. No steps are run, so
    // the particles are seen exactly as they were spawned.
    auto& shape = e.ps->shape;
    shape.radius = 2;
    shape.shapeType = engine::ParticleSystemShapeType::Circle;
    shape.radiusThickness = 0;  // on the rim only
    e.ps->Emit(20);
    for (const auto& p : e.ps->Particles()) {
        EXPECT_NEAR(p.position.Magnitude(), 2, 1e-4f);
        // The speed is 1, so a dot product of 1 with the outward unit vector means the velocity
        // has no sideways part.
        EXPECT_NEAR(Vector3::Dot(p.velocity, p.position.Normalized()), 1, 1e-4f);  // outward
    }
    e.ps->Clear();
    shape.shapeType = engine::ParticleSystemShapeType::Cone;
    shape.radiusThickness = 1;
    shape.angle = 30;
    e.ps->Emit(50);
    for (const auto& p : e.ps->Particles()) {
        EXPECT_LE(std::hypot(p.position.x, p.position.z), 2 + 1e-4f);
        // The cone opens along +y. At speed 1 a direction 30 degrees off the axis has y = cos 30 =
        // 0.866, and directions nearer the axis have more.
        EXPECT_GE(p.velocity.y, std::cos(30 * 3.14159265f / 180) - 1e-4f);  // within the cone
    }
    e.ps->Clear();
    shape.shapeType = engine::ParticleSystemShapeType::Edge;
    e.ps->Emit(20);
    for (const auto& p : e.ps->Particles()) {
        // The edge lies along x and reaches the radius, 2, to either side; its particles move
        // straight up.
        EXPECT_LE(std::fabs(p.position.x), 2);
        EXPECT_FLOAT_EQ(p.position.y, 0);
        EXPECT_FLOAT_EQ(p.velocity.y, 1);
    }
}

TEST(ParticleSystem, SimulateFastForwardsThenPausesAndRepeatsWithTheSameSeed) {
    engine::testing::Harness harness;
    Emitter a(20), b(20);
    a.ps->main.startSpeed = engine::MinMaxCurve(1, 3);
    b.ps->main.startSpeed = engine::MinMaxCurve(1, 3);
    // Runs 1 s at once without Runtime::Step and leaves the system paused.
    a.ps->Simulate(1);
    b.ps->Simulate(1);
    EXPECT_TRUE(a.ps->IsPaused());
    ASSERT_EQ(a.ps->ParticleCount(), b.ps->ParticleCount());
    EXPECT_NEAR(a.ps->ParticleCount(), 20, 1);
    // Both emitters use seed 42, so the random speeds between 1 and 3 and the spawn points must
    // match exactly, particle by particle.
    for (int i = 0; i < a.ps->ParticleCount(); ++i)
        EXPECT_TRUE(a.ps->Particles()[i].position == b.ps->Particles()[i].position);
    const int count = a.ps->ParticleCount();
    Steps(5);
    EXPECT_EQ(a.ps->ParticleCount(), count);  // paused
    a.ps->Play();
    Steps(5);
    EXPECT_GT(a.ps->ParticleCount(), count);
}

TEST(ParticleSystem, UnscaledSystemsRunWhileTimeIsStopped) {
    engine::testing::Harness harness;
    Emitter scaled(10), unscaled(10);
    unscaled.ps->main.useUnscaledTime = true;
    scaled.ps->Play();
    unscaled.ps->Play();
    engine::Time::SetTimeScale(0);
    // The steps still carry 0.1 s of unscaled time each, so only the system that reads that clock
    // emits.
    Steps(10);
    EXPECT_EQ(scaled.ps->ParticleCount(), 0);
    EXPECT_NEAR(unscaled.ps->ParticleCount(), 10, 1);
}

TEST(ParticleSystem, PlayOnAwakeReplaysEachTimeTheObjectIsShown) {
    engine::testing::Harness harness;
    Emitter e(0, true);
    e.ps->emission.bursts = {{0, 6, 6, 1, 0.01f, 1}};
    // The constructor has already shown the object, before the burst was set. Hiding and showing
    // it starts play afresh with the burst in place.
    e.go->SetActive(false);
    e.go->SetActive(true);  // shown again, as a pooled effect is
    EXPECT_TRUE(e.ps->IsPlaying());
    Steps(2);
    EXPECT_EQ(e.ps->ParticleCount(), 6);
    e.go->SetActive(false);
    // Hiding drops the particles, so the next showing counts 6 again rather than 12.
    EXPECT_EQ(e.ps->ParticleCount(), 0);
    e.go->SetActive(true);
    Steps(1);
    EXPECT_EQ(e.ps->ParticleCount(), 6);
}

TEST(ParticleSystem, ChildrenFollowTheirParentSystem) {
    engine::testing::Harness harness;
    Emitter e(10);
    auto* child = engine::GameObject::Create("Sparks", e.go)->AddComponent<ParticleSystem>();
    child->main.playOnAwake = false;
    child->main.startLifetime = 100;
    e.ps->Play();
    // Nothing calls Play on the child: its parent's Play reaches it, and so does the parent's Stop
    // below, whose first argument includes children.
    EXPECT_TRUE(child->IsPlaying());
    Steps(5);
    EXPECT_GT(child->ParticleCount(), 0);
    e.ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->ParticleCount(), 0);
    EXPECT_FALSE(e.ps->IsAlive());
}

} // namespace
