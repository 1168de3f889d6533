#pragma once
#include "sdk/bridge/PlatformUtil.h"

namespace sdk {

// The store's rating guide, which the device service opens on the games' request.
class RateGuideModel {
public:
    static void OpenRateGuide() { PlatformUtil::GetInstance()->OpenRateGuide(); }
};

} // namespace sdk
