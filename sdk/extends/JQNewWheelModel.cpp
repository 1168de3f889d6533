/*
 * Opens the wheel page once the enter-SDK configuration is at hand. Show checks the switch and the
 * page, and ReqStar turns a present or null configuration into the stored success or failure
 * callback.
 */
#include "sdk/extends/JQNewWheelModel.h"

#include "sdk/core/EnterSDKConfigManager.h"

namespace sdk {

void JQNewWheelModel::Show(std::shared_ptr<SDKViewLifeListener> target) {
    if (!DEDADUredode::SceneEntrance(ExtendsSceneType::NewLuckyWheel) || ViewIsShow(ExtendsSceneType::NewLuckyWheel)) {
        FailListener(target);
        return;
    }
    // Must be set before ReqStar, because the failure callback reads the listener back from the
    // model.
    listener = std::move(target);
    sceneType = ExtendsSceneType::NewLuckyWheel;
    ReqStar([] { Instance()->ShowView(); }, [] { FailListener(Instance()->listener); });
}

void JQNewWheelModel::ReqStar(std::function<void()> success, std::function<void()> fail) {
    SetReqCallBack(std::move(success), std::move(fail));
    EnterSDKConfigManager::Instance()->GetConfig([](std::shared_ptr<const JQEnterSdkConfig> config) {
        if (config)
            Instance()->ReqSuccessCallback();
        else
            Instance()->ReqFailCallback();
    });
}

} // namespace sdk
