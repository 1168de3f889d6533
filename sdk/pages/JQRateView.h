#pragma once
#include "engine/core/Log.h"

namespace sdk {

// Stand-in until the reward pages arrive: the rating page's entry, which the device bridge's rating
// operation opens. The real reward pages replace this header in place.
class JQRateView {
public:
    static void ShowView() { engine::Log::Info("JQRateView.ShowView (stand-in: the rating page is not built yet)"); }
};

} // namespace sdk
