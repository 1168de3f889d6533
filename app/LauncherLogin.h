#pragma once
#include "engine/core/Behaviour.h"

namespace app {

// The part of the app shell that exists so far: logs in through the SDK when the launcher scene
// starts and writes on the launcher's splash whether the login succeeded or failed. The login's
// callbacks hold a Ref to the splash: a late answer after the scene is gone changes nothing.
class LauncherLogin : public engine::Behaviour {
protected:
    void Start() override;
};

} // namespace app
