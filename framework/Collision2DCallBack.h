/*
 * Turns the enter, stay and exit messages of 2D contacts into calls of three public function
 * members, so other code can react without subclassing. Each override passes its own member and
 * the collision to engine::InvokeCallback, and no state is kept between messages.
 */
#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ContactReceiver.h"

#include <functional>

namespace fw {

// Forwards the 2D collision messages of its object to callbacks that take the collision.
class Collision2DCallBack : public engine::Behaviour, public engine::ContactReceiver {
public:
    // A member holds one target: assigning again replaces the earlier one.
    std::function<void(const engine::Collision2D&)> collision2DStayCallBack;
    std::function<void(const engine::Collision2D&)> collision2DEnterCallBack;
    std::function<void(const engine::Collision2D&)> collision2DExitCallBack;

    void OnCollisionStay2D(const engine::Collision2D& c) override { engine::InvokeCallback(collision2DStayCallBack, c); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { engine::InvokeCallback(collision2DEnterCallBack, c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { engine::InvokeCallback(collision2DExitCallBack, c); }
};

} // namespace fw
