/*
 * Drives pairs of colliders into, through and away from one another and checks which contact
 * messages their objects receive, how often and in what order. The Recorder components count the
 * messages, and some tests hook its callbacks to act from inside one. Most tests advance physics
 * directly with Steps, at 0.02 s a step, while those about message timing and destruction go
 * through the harness frame loop. Expected positions and step counts follow from the starting gap
 * and speed, so changing either means working out the limits again.
 */
#include "PhysicsFixture.h"

#include "engine/core/Runtime.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"

#include <gtest/gtest.h>

namespace {
using namespace physicstest;
using engine::Vector2;

// Two circles of radius 0.5, 4 units apart, closing at 3 units/s each.
struct TwoCircles : World {
    // The World base is built before these members, so the harness already exists when the objects
    // are created. The members initialise in declaration order, which is why the recorders come
    // after the circles they are added to.
    engine::GameObject* a = Circle("A", {-2, 0}, 0.5f);
    engine::GameObject* b = Circle("B", {2, 0}, 0.5f);
    Recorder* ra = a->AddComponent<Recorder>();
    Recorder* rb = b->AddComponent<Recorder>();
    TwoCircles() {
        a->GetComponent<engine::Rigidbody2D>()->SetVelocity({3, 0});
        b->GetComponent<engine::Rigidbody2D>()->SetVelocity({-3, 0});
    }
};

TEST(ContactMessages, TwoCirclesThatMeetRaiseOneEnterOnEachSideAndAnExitWhenTheyPart) {
    TwoCircles w;
    // The gap between the rims is 4 - 0.5 - 0.5 = 3 units and closes at 6 units/s, so contact
    // comes near step 25 of 40. The steps left over give the stay messages time to arrive.
    w.Steps(40);  // they meet after about 0.5 s and, with no bounce, stay together
    EXPECT_EQ(w.ra->enters, 1);
    EXPECT_EQ(w.rb->enters, 1);
    EXPECT_EQ(w.ra->exits, 0);
    EXPECT_GT(w.ra->stays, 0);
    EXPECT_TRUE(w.a->GetComponent<engine::CircleCollider2D>()->IsTouching(w.b->GetComponent<engine::CircleCollider2D>()));

    const auto& hit = w.ra->entered.front();
    EXPECT_EQ(hit.GetGameObject(), w.b);
    EXPECT_EQ(hit.OtherCollider(), w.a->GetComponent<engine::CircleCollider2D>());
    EXPECT_EQ(hit.Rigidbody(), w.b->GetComponent<engine::Rigidbody2D>());
    ASSERT_GE(hit.ContactCount(), 1);
    EXPECT_NEAR(hit.Contacts()[0].normal.x, -1, 1e-3);  // from B toward A
    EXPECT_NEAR(hit.Contacts()[0].point.x, 0, 0.05f);
    // The speed is the one before the impact, 3 - (-3) = 6, although the circles have stopped by
    // the time it is read here.
    EXPECT_NEAR(hit.RelativeVelocity().x, 6, 0.01f);
    EXPECT_NEAR(w.rb->entered.front().Contacts()[0].normal.x, 1, 1e-3);

    w.a->GetComponent<engine::Rigidbody2D>()->SetVelocity({-3, 0});
    w.b->GetComponent<engine::Rigidbody2D>()->SetVelocity({3, 0});
    // Ten steps at 3 units/s move each circle 0.6 units, which opens a clear gap.
    w.Steps(10);
    EXPECT_EQ(w.ra->exits, 1);
    EXPECT_EQ(w.rb->exits, 1);
    EXPECT_EQ(w.ra->enters, 1);
    EXPECT_EQ(w.ra->order.back(), "exit");
    EXPECT_FALSE(w.a->GetComponent<engine::CircleCollider2D>()->IsTouching(w.b->GetComponent<engine::CircleCollider2D>()));
}

TEST(ContactMessages, ArriveAfterTheStepWithTheTransformsAlreadyMoved) {
    TwoCircles w;
    bool checked = false;
    engine::GameObject* spawned = nullptr;
    w.ra->onEnter = [&](const engine::Collision2D&) {
        // The world is unlocked: a new body can be made here.
        spawned = World::Circle("Spawned", {0, 5}, 0.2f);
        auto* rb = w.a->GetComponent<engine::Rigidbody2D>();
        EXPECT_NEAR(Xy(w.a).x, rb->Position().x, 1e-5);
        checked = true;
    };
    // One second is twice the time needed to meet, so the handler has run before the checks below.
    w.harness.Step(1.0f);  // through the frame loop's fixed steps
    ASSERT_TRUE(checked);
    ASSERT_NE(spawned, nullptr);
    spawned->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, -1});
    w.harness.Step(0.5f);
    // At 1 unit/s without gravity the circle goes from 5 to about 4.5 in half a second. The limit
    // of 4.8 leaves room for how the frame loop splits that time into fixed steps.
    EXPECT_LT(Xy(spawned).y, 4.8f);
}

TEST(ContactMessages, DestroyingEitherBodyInsideAMessageIsSafe) {
    struct Case { const char* name; bool destroyOther; bool immediate; };
    const Case cases[] = {{"self, now", false, true}, {"other, now", true, true}, {"self, at frame end", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwoCircles w;
        int handled = 0;
        w.ra->onEnter = [&](const engine::Collision2D& hit) {
            ++handled;
            // The collision names the other party, so for A's recorder hit.GetGameObject() is B.
            engine::GameObject* victim = c.destroyOther ? hit.GetGameObject() : w.a;
            if (c.immediate) engine::Object::DestroyImmediate(victim);
            else engine::Object::Destroy(victim);
        };
        w.harness.Step(1.0f);
        // Stepping on after the destruction checks that nothing left from the contact disturbs a
        // later step.
        w.harness.Step(0.5f);
        // A's handler ran once; B heard of the contact only when both parties were still there.
        const int survivorsEnters = c.immediate ? 0 : 1;
        // When B is the victim its recorder goes with it, so w.rb must not be read in this branch;
        // the lookup by name is enough.
        if (c.destroyOther) {
            EXPECT_EQ(engine::GameObject::Find("B"), nullptr);
        } else {
            EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
            // If A dies at once, B's enter is dropped and the count is 0. If A lasts until the
            // frame ends, B still gets its enter and the count is 1.
            EXPECT_EQ(w.rb->enters, survivorsEnters);
            EXPECT_EQ(w.rb->exits, 0);  // no message names a destroyed collider
        }
        EXPECT_EQ(handled, 1);
    }
}

TEST(ContactMessages, ReachEveryReceiverOfTheObjectAndOfItsBodyObject) {
    World w;
    // The parent's own circle is kept too small to reach the wall, so whatever onBody hears must
    // come from the child's collider.
    auto* body = World::Circle("Body", {-2, 0}, 0.1f);
    auto* child = engine::GameObject::Create("Child", body);
    child->AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
    auto* onBody = body->AddComponent<Recorder>();
    auto* onChild = child->AddComponent<Recorder>();
    auto* second = child->AddComponent<Recorder>();
    second->SetEnabled(false);  // disabled receivers hear contacts too
    World::Box("Wall", {0, 0}, {0.2f, 4});
    body->GetComponent<engine::Rigidbody2D>()->SetVelocity({4, 0});
    w.Steps(50);
    EXPECT_EQ(onChild->enters, 1);
    EXPECT_EQ(second->enters, 1);
    EXPECT_EQ(onBody->enters, 1);  // the child collider belongs to the parent's body
    // The wall's left face is at -0.1 and the child's radius is 0.4, which puts the centre at
    // -0.5. The parent's own circle would have let it go on to -0.2.
    EXPECT_NEAR(Xy(body).x, -0.5f, 0.02f);  // stopped by the child's circle against the wall
}

// Which components hear contacts is learnt again when components change: a receiver added to a
// body that already touches hears the contact go on and end, and one taken away hears nothing more.
TEST(ContactMessages, AReceiverAddedOrRemovedWhileTouchingHearsFromTheNextStep) {
    World w;
    auto* a = World::Circle("A", {-0.45f, 0}, 0.5f);
    auto* b = World::Circle("B", {0.45f, 0}, 0.5f);
    // The centres are 0.9 apart and the radii add up to 1, so the circles overlap from the start
    // and the contact exists before any recorder does.
    w.Steps(2);
    ASSERT_TRUE(a->GetComponent<engine::CircleCollider2D>()->IsTouching(b->GetComponent<engine::CircleCollider2D>()));
    auto* late = b->AddComponent<Recorder>();
    auto* parting = a->AddComponent<Recorder>();
    w.Steps(1);
    // The enter happened before this recorder was added and is not repeated for it; the running
    // contact reaches it as a stay.
    EXPECT_EQ(late->enters, 0);
    EXPECT_EQ(late->stays, 1);
    EXPECT_EQ(parting->stays, 1);
    // The pointer must not be read after this, so the checks below use the other recorder.
    engine::Object::DestroyImmediate(parting);
    a->GetComponent<engine::Rigidbody2D>()->SetVelocity({-5, 0});
    // Five steps at 5 units/s carry A 0.5 units away, more than the 0.1 overlap.
    w.Steps(5);
    EXPECT_EQ(late->exits, 1);
    EXPECT_EQ(late->order.back(), "exit");
}

TEST(ContactMessages, TriggersReportEnterStayAndExitWithoutPushing) {
    World w;
    engine::Physics2D::SetGravity({0, -9.81f});
    auto* ball = World::Circle("Ball", {0, 3}, 0.2f);
    auto* zone = World::Box("Zone", {0, 0}, {4, 1});
    zone->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* inBall = ball->AddComponent<Recorder>();
    auto* inZone = zone->AddComponent<Recorder>();
    engine::Collider2D* seen = nullptr;
    inZone->onTriggerEnter = [&](engine::Collider2D* other) { seen = other; };
    // In 1.5 s the ball drops about 11 units, far past the zone's lower side at -0.5, so enter,
    // stay and exit all fit in the run.
    w.Steps(75);
    EXPECT_LT(Xy(ball).y, -2);  // fell straight through
    EXPECT_EQ(inBall->triggerEnters, 1);
    EXPECT_EQ(inZone->triggerEnters, 1);
    EXPECT_GT(inZone->triggerStays, 0);
    EXPECT_EQ(inZone->triggerExits, 1);
    EXPECT_EQ(inZone->enters + inBall->enters, 0);
    EXPECT_EQ(seen, ball->GetComponent<engine::CircleCollider2D>());
}

TEST(ContactMessages, DisablingAColliderEndsItsContactsWithAnExit) {
    TwoCircles w;
    w.Steps(40);
    ASSERT_EQ(w.ra->enters, 1);
    w.b->GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
    // The exit is delivered by the next step, so one step is needed before counting.
    w.Steps(1);
    EXPECT_EQ(w.ra->exits, 1);
    EXPECT_EQ(w.rb->exits, 1);
}

TEST(ContactMessages, ARescaledColliderKeepsItsContactWithoutANewEnter) {
    TwoCircles w;
    w.Steps(40);
    ASSERT_EQ(w.ra->enters, 1);
    // The radius grows from 0.5 to 0.525, so the circles still touch after the rebuild and neither
    // an exit nor a second enter is due.
    w.a->GetTransform()->SetLocalScale({1.05f, 1.05f, 1});  // rebuilds the shape while touching
    w.Steps(3);
    EXPECT_EQ(w.ra->enters, 1);
    EXPECT_EQ(w.ra->exits, 0);
}

TEST(ContactMessages, ABodySlidingOverSeveralEdgesOfOneColliderEntersOnceAndNeverLeaves) {
    World w;
    engine::Physics2D::SetGravity({0, -9.81f});
    auto* floor = engine::GameObject::Create("Floor");
    floor->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-3, 0}, {-1, 0}, {0, 0}, {1, 0}, {3, 0}});
    floor->GetComponent<engine::EdgeCollider2D>()->SetSharedMaterial(std::make_shared<engine::PhysicsMaterial2D>("Ice", 0, 0));
    auto* box = World::Box("Box", {-1.5f, 0.6f}, {1, 1});
    auto* rb = box->AddComponent<engine::Rigidbody2D>();
    // With rotation frozen the box stays flat on the floor and cannot tip at a joint.
    rb->SetFreezeRotation(true);
    auto* recorder = box->AddComponent<Recorder>();
    int mostPoints = 0;
    // Keeps the largest number of contact points seen in one stay message. The pointer is null
    // until the test sets it, so it must be set before the next step.
    struct Points : engine::Behaviour, engine::ContactReceiver {
        int* most = nullptr;
        void OnCollisionStay2D(const engine::Collision2D& c) override { *most = std::max(*most, c.ContactCount()); }
    };
    box->AddComponent<Points>()->most = &mostPoints;
    World::Steps(25);  // lands on the first two edges
    ASSERT_EQ(recorder->enters, 1);
    rb->SetVelocity({2, 0});
    World::Steps(75);  // slides across the edge joints at -1, 0 and 1
    // 75 steps at 2 units/s are 3 units, from -1.5 to about 1.5. Falling short of 1.4 would mean
    // that the box caught on a joint.
    EXPECT_GT(Xy(box).x, 1.4f);
    // A flat box rests on one edge with two points at most, so a third shows that two edges were
    // merged into one collision.
    EXPECT_GT(mostPoints, 2) << "the box must have touched two edges at once for this test to mean anything";
    EXPECT_EQ(recorder->enters, 1);
    EXPECT_EQ(recorder->exits, 0);
}

TEST(ContactMessages, StayStartsTheStepAfterTheEnter) {
    struct Case { const char* name; bool trigger; };
    for (const Case& c : {Case{"collision", false}, Case{"trigger", true}}) {
        SCOPED_TRACE(c.name);
        TwoCircles w;
        if (c.trigger) w.b->GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        // Each step's messages, one text per step.
        std::vector<std::string> steps;
        // The circles meet near step 25, so 30 steps leave a few for the stays.
        for (int i = 0; i < 30; ++i) {
            const int enters = w.ra->enters + w.ra->triggerEnters, stays = w.ra->stays + w.ra->triggerStays;
            w.Steps(1);
            std::string step;
            // Both checks append to the same text: an enter and a stay in one step would read
            // "enterstay" and fail the comparison below.
            if (w.ra->enters + w.ra->triggerEnters > enters) step += "enter";
            if (w.ra->stays + w.ra->triggerStays > stays) step += "stay";
            // Silent steps are dropped, so steps[0] is the first step that brought a message.
            if (!step.empty()) steps.push_back(step);
        }
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[0], "enter");
        EXPECT_EQ(steps[1], "stay");
    }
}

} // namespace
