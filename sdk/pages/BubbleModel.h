#pragma once
#include "sdk/pages/StandInPageModel.h"

namespace sdk {

// Stand-in until the reward pages arrive: the bubble box's model with its scene type, so that the
// login's daily reset reaches its counter. The real reward pages replace this header in place.
class BubbleModel : public StandInPageModel<BubbleModel> {
public:
    BubbleModel() { sceneType = SceneType::BubbleBox; }
};

} // namespace sdk
