/*
 * Supplies the shared ground for the 2D physics tests: a runtime with gravity off, helpers that
 * build simple bodies, and a component that records the messages its object receives. A test
 * creates a World first, adds objects through its static helpers, calls Steps, and then reads
 * positions or the recorder's counters.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ContactReceiver.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/Harness.h"

#include <functional>
#include <string>
#include <vector>

namespace physicstest {

// Counts every 2D message its object receives; optional actions run inside the message.
class Recorder : public engine::Behaviour, public engine::ContactReceiver {
public:
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    std::vector<engine::Collision2D> entered;
    // Holds collision messages in order of arrival; trigger messages are counted but not listed
    // here.
    std::vector<std::string> order;
    std::function<void(const engine::Collision2D&)> onEnter;
    std::function<void(engine::Collider2D*)> onTriggerEnter;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // The counters and the copy are updated before the callback runs, because a callback may
        // destroy the object that owns this recorder.
        ++enters;
        entered.push_back(c);
        order.push_back("enter");
        // Calling an empty std::function throws, so the callback is optional only through this
        // check.
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const engine::Collision2D&) override { ++stays; order.push_back("stay"); }
    void OnCollisionExit2D(const engine::Collision2D&) override { ++exits; order.push_back("exit"); }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        ++triggerEnters;
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay2D(engine::Collider2D*) override { ++triggerStays; }
    void OnTriggerExit2D(engine::Collider2D*) override { ++triggerExits; }
};

// A fresh runtime without gravity unless a test sets it.
struct World {
    engine::testing::Harness harness;
    World() { engine::Physics2D::SetGravity({0, 0}); }

    // With dynamic false the circle gets a collider but no Rigidbody2D.
    static engine::GameObject* Circle(const std::string& name, engine::Vector2 at, float radius, bool dynamic = true) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
        if (dynamic) go->AddComponent<engine::Rigidbody2D>();
        return go;
    }
    static engine::GameObject* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition({at.x, at.y, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }
    // Calls the simulation directly, without the frame loop; 50 steps make one second.
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) engine::Physics2D::Simulate(0.02f);
    }
};

inline engine::Vector2 Xy(engine::GameObject* go) {
    auto p = go->GetTransform()->Position();
    return {p.x, p.y};
}

} // namespace physicstest
