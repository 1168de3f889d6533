#pragma once
#include "sdk/core/ViewModel.h"

namespace sdk {

// Stand-in until the reward pages arrive: the bubble box's model with its scene type, so that the
// login's daily reset reaches its counter. The real reward pages replace this header in place.
class BubbleModel : public JQSDK::ViewModel<BubbleModel> {
public:
    BubbleModel() { sceneType = SceneType::BubbleBox; }
};

} // namespace sdk
