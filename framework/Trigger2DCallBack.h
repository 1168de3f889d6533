/*
 * Turns overridden trigger messages into assignable functions: each handler passes the collider it
 * receives to the matching callback, so other code can react without a behaviour class of its own.
 */
#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/ContactReceiver.h"

#include <functional>

namespace fw {

// Forwards the 2D trigger messages of its object to callbacks that take the other collider.
class Trigger2DCallBack : public engine::Behaviour, public engine::ContactReceiver {
public:
    // Read again at each message, so a new assignment counts from the next one. Whatever a stored
    // lambda captures by reference must outlive it.
    std::function<void(engine::Collider2D*)> triggerEnterCallBack;
    std::function<void(engine::Collider2D*)> triggerStayCallBack;
    std::function<void(engine::Collider2D*)> triggerExitCallBack;

    void OnTriggerEnter2D(engine::Collider2D* other) override { engine::InvokeCallback(triggerEnterCallBack, other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { engine::InvokeCallback(triggerStayCallBack, other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { engine::InvokeCallback(triggerExitCallBack, other); }
};

} // namespace fw
