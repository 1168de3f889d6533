#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ContactReceiver.h"

#include <cstdint>

namespace engine {
class Collider;
class Collider2D;
}

namespace fw {

// A contact forwarder set up in a scene by its author: for each contact message whose flag is on
// (and while Enable is), it records the message kind and the contact in statics shared by every
// instance, then raises its event; listeners read the statics during the call. The contact statics
// hold Refs, so a contact kept there never points at a destroyed collider.
class ColliderMessage : public engine::Behaviour, public engine::ContactReceiver {
public:
    enum class MessageType : std::int32_t {
        None = 0,
        CollisionEnter = 1,
        CollisionEnter2D = 2,
        CollisionExit = 3,
        CollisionExit2D = 4,
        CollisionStay = 5,
        CollisionStay2D = 6,
        TriggerEnter = 7,
        TriggerEnter2D = 8,
        TriggerExit = 9,
        TriggerExit2D = 10,
        TriggerStay = 11,
        TriggerStay2D = 12,
    };

    bool Enable = true;
    // Raised after the statics were set.
    engine::Event<> messageEvent;

    bool collisionEnter = false, collisionExit = false, collisionStay = false;
    bool triggerEnter = false, triggerExit = false, triggerStay = false;
    bool collisionEnter2D = false, collisionExit2D = false, collisionStay2D = false;
    bool triggerEnter2D = false, triggerExit2D = false, triggerStay2D = false;

    static inline MessageType messageType = MessageType::None;
    static inline engine::Collision TriggerCollision;
    static inline engine::Collision2D TriggerCollision2D;
    static inline engine::Ref<engine::Collider> TriggerCollider;
    static inline engine::Ref<engine::Collider2D> TriggerCollider2D;

    void OnCollisionEnter(const engine::Collision& c) override { StoreCollision(collisionEnter, MessageType::CollisionEnter, c); }
    void OnCollisionExit(const engine::Collision& c) override { StoreCollision(collisionExit, MessageType::CollisionExit, c); }
    void OnCollisionStay(const engine::Collision& c) override { StoreCollision(collisionStay, MessageType::CollisionStay, c); }
    void OnTriggerEnter(engine::Collider* c) override { StoreTrigger(triggerEnter, MessageType::TriggerEnter, c); }
    void OnTriggerExit(engine::Collider* c) override { StoreTrigger(triggerExit, MessageType::TriggerExit, c); }
    void OnTriggerStay(engine::Collider* c) override { StoreTrigger(triggerStay, MessageType::TriggerStay, c); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { StoreCollision2D(collisionEnter2D, MessageType::CollisionEnter2D, c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { StoreCollision2D(collisionExit2D, MessageType::CollisionExit2D, c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { StoreCollision2D(collisionStay2D, MessageType::CollisionStay2D, c); }
    void OnTriggerEnter2D(engine::Collider2D* c) override { StoreTrigger2D(triggerEnter2D, MessageType::TriggerEnter2D, c); }
    void OnTriggerExit2D(engine::Collider2D* c) override { StoreTrigger2D(triggerExit2D, MessageType::TriggerExit2D, c); }
    void OnTriggerStay2D(engine::Collider2D* c) override { StoreTrigger2D(triggerStay2D, MessageType::TriggerStay2D, c); }

private:
    void StoreCollision(bool flag, MessageType type, const engine::Collision& c);
    void StoreCollision2D(bool flag, MessageType type, const engine::Collision2D& c);
    void StoreTrigger(bool flag, MessageType type, engine::Collider* c);
    void StoreTrigger2D(bool flag, MessageType type, engine::Collider2D* c);
};

} // namespace fw
