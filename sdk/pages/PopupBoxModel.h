#pragma once
#include "sdk/core/ViewModel.h"

namespace sdk {

// Stand-in until the reward pages arrive: the pop-up box's model with its scene type, so that the
// login's daily reset reaches its counter. The real reward pages replace this header in place.
class PopupBoxModel : public JQSDK::ViewModel<PopupBoxModel> {
public:
    PopupBoxModel() { sceneType = SceneType::PopupBox; }
};

} // namespace sdk
