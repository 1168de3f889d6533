#include "PhysicsFixture.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace physicstest;
using engine::Rigidbody2D;
using engine::Vector2;

TEST(Rigidbody2D, FallsAtNineMetresPerSecondSquaredInWorldUnits) {
    World w;
    EXPECT_NEAR(engine::Physics2D::Gravity().y, 0, 1e-6);  // the fixture turned it off
    engine::Runtime::Reset();                              // a fresh world has the default again
    EXPECT_NEAR(engine::Physics2D::Gravity().y, -9.81f * engine::Physics2D::kUnitsPerMetre, 1e-3);

    auto* ball = World::Circle("Ball", {0, 0}, 50);
    auto* floating = World::Circle("Floating", {300, 0}, 50);
    floating->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    World::Steps(50);  // one second
    EXPECT_NEAR(Xy(ball).y, -0.5f * 981, 15);  // semi-implicit steps fall a little further
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->Velocity().y, -981, 1);
    EXPECT_NEAR(Xy(floating).y, 0, 1e-3);
}

TEST(Rigidbody2D, SteppedByTheFrameLoopAtTheFixedStep) {
    World w;
    engine::Time::SetFixedDeltaTime(0.02f);
    auto* ball = World::Circle("Ball", {0, 0}, 50);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({100, 0});
    w.harness.Step(1.0f);
    EXPECT_NEAR(Xy(ball).x, 100 * engine::Time::FixedTime(), 1e-2);
}

TEST(Rigidbody2D, TransformMovedByCodeTeleportsTheBody) {
    World w;
    auto* ball = World::Circle("Ball", {0, 0}, 50);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({50, 0});
    World::Steps(1);
    ball->GetTransform()->SetPosition({1000, 500, 3});
    World::Steps(1);
    EXPECT_NEAR(rb->Position().x, 1001, 1e-2);
    EXPECT_NEAR(rb->Position().y, 500, 1e-2);
    EXPECT_FLOAT_EQ(ball->GetTransform()->Position().z, 3);  // depth is the game's
    EXPECT_NEAR(rb->Velocity().x, 50, 1e-3);

    ball->GetTransform()->SetEulerAngles({0, 0, 90});
    World::Steps(1);
    EXPECT_NEAR(rb->Rotation(), 90, 1e-2);
}

TEST(Rigidbody2D, ForcesAndImpulsesUseTheMassInWorldUnits) {
    World w;
    auto* a = World::Circle("A", {0, 0}, 50);
    auto* b = World::Circle("B", {0, 300}, 50);
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rb = b->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    ra->AddForce({100, 0}, engine::ForceMode2D::Impulse);  // 100 kg·units/s on 1 kg
    rb->AddForce({100, 0});                                  // 100 kg·units/s² on 2 kg for one step
    World::Steps(1);
    EXPECT_NEAR(ra->Velocity().x, 100, 1e-2);
    EXPECT_NEAR(rb->Velocity().x, 50 * 0.02f, 1e-3);

    ra->AddTorque(10, engine::ForceMode2D::Impulse);
    World::Steps(1);
    EXPECT_GT(ra->AngularVelocity(), 0);
}

TEST(Rigidbody2D, ConstraintsKeepFrozenMotionStill) {
    World w;
    engine::Physics2D::SetGravity({0, -981});
    auto* ball = World::Circle("Ball", {0, 0}, 50);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY | engine::RigidbodyConstraints2D::FreezeRotation);
    rb->SetVelocity({100, 0});
    rb->AddTorque(1000, engine::ForceMode2D::Impulse);
    World::Steps(25);
    EXPECT_NEAR(Xy(ball).y, 0, 1e-3);
    EXPECT_NEAR(Xy(ball).x, 50, 0.5);
    EXPECT_NEAR(rb->Rotation(), 0, 1e-3);
}

TEST(Rigidbody2D, MovePositionOfAKinematicBodyArrivesInOneStepAndPushes) {
    World w;
    auto* paddle = World::Circle("Paddle", {0, 0}, 50);
    auto* rb = paddle->GetComponent<Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* ball = World::Circle("Ball", {120, 0}, 20);
    for (int i = 1; i <= 10; ++i) {
        rb->MovePosition({10.0f * static_cast<float>(i), 0});
        World::Steps(1);
    }
    EXPECT_NEAR(Xy(paddle).x, 100, 1e-2);
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-4);
    EXPECT_GT(Xy(ball).x, 160);  // pushed ahead of the paddle

    rb->MoveRotation(45);
    World::Steps(1);
    EXPECT_NEAR(paddle->GetTransform()->EulerAngles().z, 45, 1e-2);
}

TEST(Rigidbody2D, SleepsWakesAndStopsWhileNotSimulated) {
    World w;
    auto* ball = World::Circle("Ball", {0, 0}, 50);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());

    rb->SetVelocity({100, 0});
    rb->SetSimulated(false);
    World::Steps(10);
    EXPECT_NEAR(Xy(ball).x, 0, 1e-4);
    rb->SetSimulated(true);
    World::Steps(10);
    EXPECT_NEAR(Xy(ball).x, 20, 1e-2);  // kept its velocity

    ball->SetActive(false);
    World::Steps(10);
    EXPECT_NEAR(Xy(ball).x, 20, 1e-2);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({20, 0}), nullptr);
}

TEST(Rigidbody2D, ColliderAddedBeforeItsBodyJoinsItAndFallsBackToStaticWhenTheBodyGoes) {
    World w;
    engine::Physics2D::SetGravity({0, -981});
    auto* go = engine::GameObject::Create("Piece");
    go->AddComponent<engine::CircleCollider2D>();
    World::Steps(1);  // static so far
    auto* rb = go->AddComponent<Rigidbody2D>();
    World::Steps(10);
    EXPECT_LT(Xy(go).y, -10);
    EXPECT_EQ(go->GetComponent<engine::CircleCollider2D>()->AttachedRigidbody(), rb);

    engine::Object::DestroyImmediate(rb);
    const float y = Xy(go).y;
    World::Steps(10);
    EXPECT_FLOAT_EQ(Xy(go).y, y);
    EXPECT_EQ(go->GetComponent<engine::CircleCollider2D>()->AttachedRigidbody(), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, y}), go->GetComponent<engine::CircleCollider2D>());
}

TEST(Rigidbody2D, BodiesSettleInAJarOfEdges) {
    World w;
    engine::Physics2D::SetGravity({0, -981});
    auto* jar = engine::GameObject::Create("Jar");
    jar->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-200, 400}, {-200, 0}, {200, 0}, {200, 400}});
    std::vector<engine::GameObject*> balls;
    for (int i = 0; i < 12; ++i)
        balls.push_back(World::Circle("Ball", {-150.0f + 27.0f * static_cast<float>(i), 100.0f + 45.0f * static_cast<float>(i % 4)}, 40));
    auto bouncy = std::make_shared<engine::PhysicsMaterial2D>("Bouncy", 0.4f, 0.5f);
    balls[0]->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial(bouncy);
    World::Steps(200);
    for (auto* ball : balls) {
        auto p = Xy(ball);
        EXPECT_GT(p.x, -200 + 38);
        EXPECT_LT(p.x, 200 - 38);
        EXPECT_GT(p.y, 38);
    }
}

TEST(Rigidbody2D, DegenerateShapesAreLeftOutWithAWarning) {
    World w;
    auto* go = engine::GameObject::Create("Line");
    go->AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, 0}, {0.1f, 0}});
    auto* dot = World::Circle("Dot", {100, 100}, 0);
    World::Steps(2);
    EXPECT_EQ(engine::Physics2D::OverlapCircle({0, 0}, 10), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapCircle({100, 100}, 5), nullptr);
    EXPECT_NE(dot, nullptr);
}

} // namespace
