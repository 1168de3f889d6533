#pragma once
#include "engine/core/Log.h"
#include "sdk/core/SDKUIManager.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/pages/StandInPageModel.h"

#include <memory>

namespace sdk {

// Stand-in until the reward pages arrive: the offline box's model with the login's automatic show.
// Its request needs the transport, so the automatic show ends on the failure path the model takes
// when its request fails. The real reward pages replace this header in place.
class OfflineBoxModel : public StandInPageModel<OfflineBoxModel> {
public:
    OfflineBoxModel() { sceneType = SceneType::OfflineBox; }

    void AutoShow(std::shared_ptr<SDKViewLifeListener> listener) {
        engine::Log::Info("OfflineBoxModel.AutoShow (stand-in: the offline box is not built yet)");
        if (SDKUIManager::Instance()->IsShow(SceneType::OfflineBox) || !JQSDK::SceneEntrance(SceneType::OfflineBox)) {
            if (listener) listener->OnFail("");
            return;
        }
        listener_ = listener;
        if (listener_) listener_->OnFail("");
    }

private:
    std::shared_ptr<SDKViewLifeListener> listener_;
};

} // namespace sdk
