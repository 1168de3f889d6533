/*
 * Filters contact messages and publishes them through shared statics, with one method for each
 * kind of contact data.
 */
#include "framework/ColliderMessage.h"

#include "engine/physics/Collider.h"
#include "engine/physics2d/Collider2D.h"

namespace fw {

void ColliderMessage::StoreCollision(bool flag, MessageType type, const engine::Collision& c) {
    if (!Enable || !flag) return;
    // All statics are written before the event is raised, because listeners get no arguments. Only
    // the contact static of this kind changes; the others keep older contacts, so messageType
    // tells which one to read.
    messageType = type;
    TriggerCollision = c;
    messageEvent.Invoke();
}

void ColliderMessage::StoreCollision2D(bool flag, MessageType type, const engine::Collision2D& c) {
    if (!Enable || !flag) return;
    messageType = type;
    TriggerCollision2D = c;
    messageEvent.Invoke();
}

void ColliderMessage::StoreTrigger(bool flag, MessageType type, engine::Collider* c) {
    if (!Enable || !flag) return;
    messageType = type;
    TriggerCollider = engine::Ref<engine::Collider>(c);
    messageEvent.Invoke();
}

void ColliderMessage::StoreTrigger2D(bool flag, MessageType type, engine::Collider2D* c) {
    if (!Enable || !flag) return;
    messageType = type;
    TriggerCollider2D = engine::Ref<engine::Collider2D>(c);
    messageEvent.Invoke();
}

} // namespace fw
