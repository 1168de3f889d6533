/*
 * Drops a ball through a trigger zone onto a floor and checks which contact messages reach the
 * listeners, and in what order. Components and their callbacks are attached first, then the
 * physics is stepped by hand, so everything recorded comes from that run. The last contact is also
 * kept in static members of the message component, which is why they are read inside the handler
 * or right after a run.
 */
#include "framework/ColliderMessage.h"
#include "framework/Collision2DCallBack.h"
#include "framework/Trigger2DCallBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

// A ball that falls through a trigger zone onto a floor.
struct Drop {
    // Declared first because the initialisers below create game objects, which need a running
    // engine; it is also destroyed last.
    engine::testing::Harness harness;
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    engine::GameObject* zone = engine::GameObject::Create("Zone");
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    Drop() {
        ball->GetTransform()->SetPosition({0, 3, 0});
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        ball->AddComponent<engine::Rigidbody2D>();
        zone->GetTransform()->SetPosition({0, 1.5f, 0});
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        // The zone spans y 1.3 to 1.7, clear of both the ball's start at 3 and the floor's top at
        // 0.1, so entry, exit and landing are separate events.
        box->SetSize({2, 0.4f});
        box->SetIsTrigger(true);
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({10, 0.2f});
    }
    void Run() {
        // 100 steps of 0.02 s are 2 s of physics, without running any frames.
        for (int i = 0; i < 100; ++i) engine::Physics2D::Simulate(0.02f);
    }
};

TEST(ContactForwarders, CallTheirCallbacksWithTheOtherParty) {
    Drop d;
    auto* triggers = d.ball->AddComponent<fw::Trigger2DCallBack>();
    auto* collisions = d.ball->AddComponent<fw::Collision2DCallBack>();
    std::vector<std::string> seen;
    triggers->triggerEnterCallBack = [&](engine::Collider2D* c) { seen.push_back("trigger enter " + c->GetGameObject()->Name()); };
    triggers->triggerExitCallBack = [&](engine::Collider2D* c) { seen.push_back("trigger exit " + c->GetGameObject()->Name()); };
    collisions->collision2DEnterCallBack = [&](const engine::Collision2D& c) { seen.push_back("enter " + c.GetGameObject()->Name()); };
    // Stays are only counted, not listed, because their number depends on how many steps the ball
    // rests on the floor.
    int stays = 0;
    collisions->collision2DStayCallBack = [&](const engine::Collision2D&) { ++stays; };
    d.Run();
    EXPECT_EQ(seen, (std::vector<std::string>{"trigger enter Zone", "trigger exit Zone", "enter Floor"}));
    EXPECT_GT(stays, 0);
}

TEST(ColliderMessage, RecordsOnlyTheMessagesItsFlagsAskFor) {
    Drop d;
    auto* message = d.zone->AddComponent<fw::ColliderMessage>();
    std::vector<fw::ColliderMessage::MessageType> raised;
    engine::Collider2D* other = nullptr;
    // The event passes no arguments, so the handler takes the message's kind and the other
    // collider from the static members while they describe this contact.
    message->messageEvent.Add([&] {
        raised.push_back(fw::ColliderMessage::messageType);
        other = fw::ColliderMessage::TriggerCollider2D.Get();
    });
    message->triggerExit2D = true;  // enter stays off: entries are ignored
    d.Run();
    EXPECT_EQ(raised, (std::vector<fw::ColliderMessage::MessageType>{fw::ColliderMessage::MessageType::TriggerExit2D}));
    EXPECT_EQ(other, d.ball->GetComponent<engine::CircleCollider2D>());

    auto* floorMessage = d.floor->AddComponent<fw::ColliderMessage>();
    floorMessage->collisionEnter2D = true;
    floorMessage->Enable = false;
    int floorRaised = 0;
    floorMessage->messageEvent.Add([&] { ++floorRaised; });
    // Lifting the ball off the floor makes the next landing a new contact. At y = 1 its top is at
    // 1.2, below the zone's lower edge at 1.3, so the zone is not touched.
    d.ball->GetTransform()->SetPosition({0, 1, 0});
    d.Run();
    EXPECT_EQ(floorRaised, 0);

    floorMessage->Enable = true;
    // x = 3 is beside the zone, which ends at x = 1, and still above the floor, which ends at x =
    // 5.
    d.ball->GetTransform()->SetPosition({3, 1, 0});
    d.Run();
    EXPECT_EQ(floorRaised, 1);
    EXPECT_EQ(fw::ColliderMessage::TriggerCollision2D.GetGameObject(), d.ball);
    engine::Object::DestroyImmediate(d.ball);
    EXPECT_EQ(fw::ColliderMessage::TriggerCollision2D.Collider(), nullptr);  // kept contacts never dangle
}

} // namespace
