#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/Collision.h"
#include "engine/physics2d/ContactReceiver.h"

#include <functional>

namespace fw {

// Forwards the 3D collision messages of its object to callbacks. Nothing simulates 3D bodies here,
// so they never run; the component exists for the callers that set them.
class CollisionCallBack : public engine::Behaviour, public engine::ContactReceiver {
public:
    std::function<void(const engine::Collision&)> collisionStayCallBack;
    std::function<void(const engine::Collision&)> collisionEnterCallBack;
    std::function<void(const engine::Collision&)> collisionExitCallBack;

    void OnCollisionStay(const engine::Collision& c) override { engine::InvokeCallback(collisionStayCallBack, c); }
    void OnCollisionEnter(const engine::Collision& c) override { engine::InvokeCallback(collisionEnterCallBack, c); }
    void OnCollisionExit(const engine::Collision& c) override { engine::InvokeCallback(collisionExitCallBack, c); }
};

} // namespace fw
