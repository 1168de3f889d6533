#pragma once
#include "sdk/pages/StandInPageModel.h"

namespace sdk {

// Stand-in until the reward pages arrive: the float box's model with its scene type, so that the
// login's daily reset reaches its counter. The real reward pages replace this header in place.
class FloatModel : public StandInPageModel<FloatModel> {
public:
    FloatModel() { sceneType = SceneType::FloatBox; }
    // Destroys the box when it is open.
    void Remove() { DestroyView(); }
};

} // namespace sdk
