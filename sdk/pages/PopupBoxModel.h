#pragma once
#include "sdk/core/JQToastView.h"
#include "sdk/pages/BoxPageModel.h"

#include <memory>
#include <utility>

namespace sdk {

// The pop-up box's model: the games ask it to show the box after a count of taps; the box road
// (BoxPageModel) decides whether it opens now.
class PopupBoxModel : public BoxPageModel<PopupBoxModel> {
public:
    PopupBoxModel() { sceneType = SceneType::PopupBox; }

    // Whether a show at the daily cap tells the player so ("LimitTips"); nothing when false.
    bool isLoading = true;
    // The placement of the pop-up's reward.
    SceneType source = SceneType::PopupBox;

    void ShowWithLoading(std::shared_ptr<SDKViewLifeListener> target) {
        isLoading = true;
        Show(std::move(target));
    }
    void ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> target) {
        isLoading = false;
        Show(std::move(target));
    }

protected:
    void KeepShowData() override { source = SceneType::PopupBox; }
    void OnUpLimit() override {
        if (isLoading) JQToastView::ShowLimitTips();
    }
};

} // namespace sdk
