#pragma once
#include "engine/core/Behaviour.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/SceneType.h"

#include <memory>

namespace sdk {

// What the three page bases share: the listener the opener made (shared with it) and the lock a page
// sets while it must not be closed. Only Destroy() clears the lock.
class SDKViewBase : public engine::Behaviour {
public:
    std::shared_ptr<SDKViewLifeListener> listener;
    bool isLockView = false;
};

} // namespace sdk
