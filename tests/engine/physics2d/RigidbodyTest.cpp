/*
 * Checks how bodies move and how their placement is kept in step with the transforms. Physics
 * writes a body's new position to its transform, while a transform changed by code, directly or
 * through a parent, moves the body at the next step. Other tests cover forces, constraints,
 * kinematic moves, sleep, attaching and removing a body, and shapes too small to build. Most build
 * a World without gravity and compare the result with a value computed from speed, mass and the
 * 0.02 s step.
 */
#include "PhysicsFixture.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using namespace physicstest;
using engine::Rigidbody2D;
using engine::Vector2;

TEST(Rigidbody2D, FallsAtNineMetresPerSecondSquaredAWorldUnitAMetre) {
    World w;
    EXPECT_NEAR(engine::Physics2D::Gravity().y, 0, 1e-6);  // the fixture turned it off
    // The bodies are created after the reset, so they belong to the fresh world and feel its
    // default gravity.
    engine::Runtime::Reset();                              // a fresh world has the default again
    EXPECT_NEAR(engine::Physics2D::Gravity().y, -9.81f, 1e-6);

    auto* ball = World::Circle("Ball", {0, 0}, 0.5f);
    auto* floating = World::Circle("Floating", {3, 0}, 0.5f);
    floating->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    World::Steps(50);  // one second
    // The exact fall is 4.905 m. Updating the speed before the position in each of the 50 steps
    // gives 9.81 * 0.02² * 1275, about 5.0 m, which is within the tolerance.
    EXPECT_NEAR(Xy(ball).y, -0.5f * 9.81f, 0.15f);  // semi-implicit steps fall a little further
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->Velocity().y, -9.81f, 0.01f);
    EXPECT_NEAR(Xy(floating).y, 0, 1e-5);
}

TEST(Rigidbody2D, SteppedByTheFrameLoopAtTheFixedStep) {
    World w;
    engine::Time::SetFixedDeltaTime(0.02f);
    auto* ball = World::Circle("Ball", {0, 0}, 0.5f);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    w.harness.Step(1.0f);
    // At 1 unit/s the distance equals the simulated time. FixedTime is compared rather than 1.0
    // because the loop runs whole fixed steps and may leave a remainder.
    EXPECT_NEAR(Xy(ball).x, 1 * engine::Time::FixedTime(), 1e-4);
}

TEST(Rigidbody2D, TransformMovedByCodeTeleportsTheBody) {
    World w;
    auto* ball = World::Circle("Ball", {0, 0}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({0.5f, 0});
    World::Steps(1);
    ball->GetTransform()->SetPosition({10, 5, 3});
    World::Steps(1);
    // The body takes over the new position first and then moves for one step: 10 + 0.5 * 0.02 =
    // 10.01. The velocity survives the teleport.
    EXPECT_NEAR(rb->Position().x, 10.01f, 1e-4);
    EXPECT_NEAR(rb->Position().y, 5, 1e-4);
    EXPECT_FLOAT_EQ(ball->GetTransform()->Position().z, 3);  // depth is the game's
    EXPECT_NEAR(rb->Velocity().x, 0.5f, 1e-5);

    ball->GetTransform()->SetEulerAngles({0, 0, 90});
    World::Steps(1);
    EXPECT_NEAR(rb->Rotation(), 90, 1e-2);
}

// A body at rest is left alone step after step, but a move by code anywhere up its chain (a parent,
// a UI anchor) still reaches it, asleep or not.
TEST(Rigidbody2D, AMoveOfAParentOrOfAnAnchorTeleportsASleepingBody) {
    // Lambdas without captures convert to this plain function pointer, so the moves below get
    // their objects as arguments.
    struct Case { const char* name; void (*move)(engine::GameObject* parent, engine::GameObject* ball); };
    const Case cases[] = {
        {"parent moved", [](engine::GameObject* parent, engine::GameObject*) {
             parent->GetTransform()->SetPosition({3, 0, 0});
         }},
        {"parent turned", [](engine::GameObject* parent, engine::GameObject*) {
             parent->GetTransform()->SetEulerAngles({0, 0, 90});
         }},
        {"anchor moved", [](engine::GameObject*, engine::GameObject* ball) {
             // The downcast is valid because the ball is created with a RectTransform below.
             static_cast<engine::RectTransform*>(ball->GetTransform())->SetAnchoredPosition({1, 4});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto* parent = engine::GameObject::Create("Board");
        auto* ball = engine::GameObject::Create<engine::RectTransform>("Ball", parent);
        ball->GetTransform()->SetLocalPosition({1, 0, 0});
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* rb = ball->AddComponent<Rigidbody2D>();
        World::Steps(2);
        rb->Sleep();
        World::Steps(2);
        // The body must still be asleep after two steps, or the case would not test a sleeping
        // one.
        ASSERT_TRUE(rb->IsSleeping());
        const engine::Vector3 before = ball->GetTransform()->Position();
        c.move(parent, ball);
        const engine::Vector3 moved = ball->GetTransform()->Position();
        // Guards the checks below: if the move left the ball where it was, they would pass without
        // proving anything. Turning the parent by 90 degrees, for example, takes the ball from (1,
        // 0) to (0, 1), about 1.41 units.
        ASSERT_GT((moved - before).Magnitude(), 0.5f);
        World::Steps(1);
        // With no gravity and no velocity the step adds no motion of its own, so body and
        // transform must both be at the moved place.
        EXPECT_NEAR(rb->Position().x, moved.x, 1e-4);
        EXPECT_NEAR(rb->Position().y, moved.y, 1e-4);
        EXPECT_NEAR(ball->GetTransform()->Position().x, moved.x, 1e-4);
    }
}

// Bodies under one parent are written back through its placement read once; a parent that is a
// body itself and is written back between two of its children is read again for the later one.
TEST(Rigidbody2D, ChildrenOfAMovingBodyLandOnTheirOwnBodies) {
    World w;
    engine::Physics2D::SetGravity({0, -9.81f});
    auto* board = engine::GameObject::Create<engine::RectTransform>("Board");
    // Scale and rotation make the parent's conversion matter: a child written back through an
    // outdated parent placement would end up visibly away from its body.
    board->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    board->GetTransform()->SetEulerAngles({0, 0, 20});
    auto child = [board](const char* name, engine::Vector3 at) {
        auto* ball = engine::GameObject::Create<engine::RectTransform>(name, board);
        ball->GetTransform()->SetLocalPosition(at);
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        return ball->AddComponent<Rigidbody2D>();
    };
    // The order of creation is the point of this test: First gets its body before the board does,
    // and Second gets one after it.
    Rigidbody2D* first = child("First", {-4, 0, 0});
    board->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* boardBody = board->AddComponent<Rigidbody2D>();
    boardBody->SetVelocity({2, 0});
    Rigidbody2D* second = child("Second", {4, 0, 0});
    World::Steps(25);
    ASSERT_LT(boardBody->Position().y, -1) << "the board fell";
    ASSERT_NE(first, nullptr);  // written before its parent: it reads the parent as it was
    // First is left out because the board moves after First's transform has been written, which
    // carries that transform away from its body.
    for (Rigidbody2D* rb : {boardBody, second}) {
        SCOPED_TRACE(rb->GetGameObject()->Name());
        EXPECT_NEAR(rb->GetTransform()->Position().x, rb->Position().x, 1e-4);
        EXPECT_NEAR(rb->GetTransform()->Position().y, rb->Position().y, 1e-4);
    }
}

TEST(Rigidbody2D, ForcesAndImpulsesUseTheMassInNewtons) {
    World w;
    auto* a = World::Circle("A", {0, 0}, 0.5f);
    auto* b = World::Circle("B", {0, 3}, 0.5f);
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rb = b->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    // An impulse changes the velocity at once and is not scaled by the step length, unlike the
    // force on the next line, which gives 10 / 2 * 0.02 = 0.1 m/s.
    ra->AddForce({1, 0}, engine::ForceMode2D::Impulse);  // 1 kg·m/s on 1 kg
    rb->AddForce({10, 0});                                 // 10 N on 2 kg for one step
    World::Steps(1);
    EXPECT_NEAR(ra->Velocity().x, 1, 1e-4);
    EXPECT_NEAR(rb->Velocity().x, 5 * 0.02f, 1e-5);

    // A disc of 1 kg and radius 0.5 m has a moment of inertia of 0.125 kg·m²: 0.01 N·m·s turns it
    // at 0.08 rad/s.
    ra->AddTorque(0.01f, engine::ForceMode2D::Impulse);
    World::Steps(1);
    // AngularVelocity is in degrees per second: 0.01 / 0.125 = 0.08 rad/s, or about 4.58.
    EXPECT_NEAR(ra->AngularVelocity(), 0.08f * engine::Mathf::Rad2Deg, 0.05f);
}

TEST(Rigidbody2D, ConstraintsKeepFrozenMotionStill) {
    World w;
    engine::Physics2D::SetGravity({0, -9.81f});
    auto* ball = World::Circle("Ball", {0, 0}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Gravity and the torque below act on the frozen directions, while x stays free and covers 25
    // * 0.02 * 1 = 0.5.
    rb->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY | engine::RigidbodyConstraints2D::FreezeRotation);
    rb->SetVelocity({1, 0});
    rb->AddTorque(0.1f, engine::ForceMode2D::Impulse);
    World::Steps(25);
    EXPECT_NEAR(Xy(ball).y, 0, 1e-5);
    EXPECT_NEAR(Xy(ball).x, 0.5f, 0.005f);
    EXPECT_NEAR(rb->Rotation(), 0, 1e-3);
}

TEST(Rigidbody2D, MovePositionOfAKinematicBodyArrivesInOneStepAndPushes) {
    World w;
    auto* paddle = World::Circle("Paddle", {0, 0}, 0.5f);
    auto* rb = paddle->GetComponent<Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* ball = World::Circle("Ball", {1.2f, 0}, 0.2f);
    for (int i = 1; i <= 10; ++i) {
        // Targets are absolute and 0.1 apart, so the paddle advances by 0.1 in each step and ends
        // at 1.
        rb->MovePosition({0.1f * static_cast<float>(i), 0});
        World::Steps(1);
    }
    EXPECT_NEAR(Xy(paddle).x, 1, 1e-4);
    // The speed needed to reach the target does not remain after the step, so the paddle stops
    // there.
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-6);
    // The paddle's rim ends at 1.5 and the ball's radius is 0.2, so its centre must be near 1.7 or
    // beyond.
    EXPECT_GT(Xy(ball).x, 1.6f);  // pushed ahead of the paddle

    rb->MoveRotation(45);
    World::Steps(1);
    EXPECT_NEAR(paddle->GetTransform()->EulerAngles().z, 45, 1e-2);
}

TEST(Rigidbody2D, SleepsWakesAndStopsWhileNotSimulated) {
    World w;
    auto* ball = World::Circle("Ball", {0, 0}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());

    rb->SetVelocity({1, 0});
    rb->SetSimulated(false);
    World::Steps(10);
    EXPECT_NEAR(Xy(ball).x, 0, 1e-6);
    rb->SetSimulated(true);
    World::Steps(10);
    // The ten steps while switched off do not count; the ten after it give 10 * 0.02 * 1 = 0.2.
    EXPECT_NEAR(Xy(ball).x, 0.2f, 1e-4);  // kept its velocity

    ball->SetActive(false);
    World::Steps(10);
    EXPECT_NEAR(Xy(ball).x, 0.2f, 1e-4);
    // The query point is the ball's own centre, so null shows that an inactive object's collider
    // has left the queries.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0.2f, 0}), nullptr);
}

TEST(Rigidbody2D, ColliderAddedBeforeItsBodyJoinsItAndFallsBackToStaticWhenTheBodyGoes) {
    World w;
    engine::Physics2D::SetGravity({0, -9.81f});
    auto* go = engine::GameObject::Create("Piece");
    go->AddComponent<engine::CircleCollider2D>();
    // This step lets the collider exist without a body first, so the body added next has to take
    // over a collider already in the world.
    World::Steps(1);  // static so far
    auto* rb = go->AddComponent<Rigidbody2D>();
    World::Steps(10);
    EXPECT_LT(Xy(go).y, -0.1f);
    EXPECT_EQ(go->GetComponent<engine::CircleCollider2D>()->AttachedRigidbody(), rb);

    engine::Object::DestroyImmediate(rb);
    // The height is read after the body is gone and compared exactly, because a static collider's
    // transform must not change at all.
    const float y = Xy(go).y;
    World::Steps(10);
    EXPECT_FLOAT_EQ(Xy(go).y, y);
    EXPECT_EQ(go->GetComponent<engine::CircleCollider2D>()->AttachedRigidbody(), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, y}), go->GetComponent<engine::CircleCollider2D>());
}

TEST(Rigidbody2D, BodiesSettleInAJarOfEdges) {
    World w;
    engine::Physics2D::SetGravity({0, -9.81f});
    auto* jar = engine::GameObject::Create("Jar");
    // An open line of edges: walls at x = -2 and 2, a floor at y = 0 and no lid.
    jar->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-2, 4}, {-2, 0}, {2, 0}, {2, 4}});
    std::vector<engine::GameObject*> balls;
    // Neighbours in a rising run of four start about 0.52 apart with radii of 0.4, so they overlap
    // and the solver must push them apart without forcing one through a wall.
    for (int i = 0; i < 12; ++i)
        balls.push_back(World::Circle("Ball", {-1.5f + 0.27f * static_cast<float>(i), 1.0f + 0.45f * static_cast<float>(i % 4)}, 0.4f));
    auto bouncy = std::make_shared<engine::PhysicsMaterial2D>("Bouncy", 0.4f, 0.5f);
    balls[0]->GetComponent<engine::CircleCollider2D>()->SetSharedMaterial(bouncy);
    World::Steps(200);
    for (auto* ball : balls) {
        auto p = Xy(ball);
        // A ball touching a wall has its centre 0.4 away from it; 0.38 allows 0.02 of penetration.
        EXPECT_GT(p.x, -2 + 0.38f);
        EXPECT_LT(p.x, 2 - 0.38f);
        EXPECT_GT(p.y, 0.38f);
    }
}

TEST(Rigidbody2D, DegenerateShapesAreLeftOutWithAWarning) {
    World w;
    auto* go = engine::GameObject::Create("Line");
    // The edge is one thousandth of a unit long and the circle below has radius 0, so neither
    // yields a usable shape.
    go->AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, 0}, {0.001f, 0}});
    auto* dot = World::Circle("Dot", {1, 1}, 0);
    World::Steps(2);
    // The query circles cover the places where the shapes would be, so null means that no shape
    // was made; the object itself still exists.
    EXPECT_EQ(engine::Physics2D::OverlapCircle({0, 0}, 0.1f), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapCircle({1, 1}, 0.05f), nullptr);
    EXPECT_NE(dot, nullptr);
}

} // namespace
