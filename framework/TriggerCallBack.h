#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics2d/ContactReceiver.h"

#include <functional>

namespace fw {

// Forwards the 3D trigger messages of its object to callbacks. Nothing simulates 3D bodies here, so
// they never run; the component exists for the callers that set them.
class TriggerCallBack : public engine::Behaviour, public engine::ContactReceiver {
public:
    std::function<void(engine::Collider*)> triggerEnterCallBack;
    std::function<void(engine::Collider*)> triggerStayCallBack;
    std::function<void(engine::Collider*)> triggerExitCallBack;

    void OnTriggerEnter(engine::Collider* other) override { engine::InvokeCallback(triggerEnterCallBack, other); }
    void OnTriggerStay(engine::Collider* other) override { engine::InvokeCallback(triggerStayCallBack, other); }
    void OnTriggerExit(engine::Collider* other) override { engine::InvokeCallback(triggerExitCallBack, other); }
};

} // namespace fw
