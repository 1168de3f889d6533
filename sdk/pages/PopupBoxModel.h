#pragma once
#include "sdk/core/JQToastView.h"
#include "sdk/pages/StandInPageModel.h"

namespace sdk {

// Stand-in until the reward pages arrive: the pop-up box's model with its scene type, so that the
// login's daily reset reaches its counter. The real reward pages replace this header in place.
class PopupBoxModel : public StandInPageModel<PopupBoxModel> {
public:
    PopupBoxModel() { sceneType = SceneType::PopupBox; }

    // Set while the pop-up box fetches its reward, so that a show at the daily cap tells the player.
    bool isLoading = false;

protected:
    void OnUpLimit() override {
        if (isLoading) JQToastView::ShowLimitTips();
    }
};

} // namespace sdk
