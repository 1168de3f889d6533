#pragma once
#include "engine/core/Log.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/pages/StandInPageModel.h"

#include <memory>

namespace sdk {

// Stand-in until the reward pages arrive: the sign-in model's automatic show. The sign-in switch is
// always off, so the login never calls it. The real reward pages replace this header in place.
class SignInModel : public StandInPageModel<SignInModel> {
public:
    SignInModel() { sceneType = SceneType::SignIn; }

    void AutoShow(std::shared_ptr<SDKViewLifeListener> listener) {
        engine::Log::Info("SignInModel.AutoShow (stand-in: the sign-in page is not built yet)");
        if (listener) listener->OnFail("");
    }
};

} // namespace sdk
