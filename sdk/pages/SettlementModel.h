#pragma once
#include "sdk/pages/StandInPageModel.h"

namespace sdk {

// Stand-in until the settlement page arrives: the settlement page's model with its scene type, whose
// name the games' interstitial adverts use as their placement. The real page replaces this header
// in place.
class SettlementModel : public StandInPageModel<SettlementModel> {
public:
    SettlementModel() { sceneType = SceneType::Settlement; }
};

} // namespace sdk
