/*
 * Sets one uniform scale at Start from how the screen's proportions differ from the reference
 * size's.
 */
#include "framework/BgAdaptation.h"

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"

#include <algorithm>

namespace fw {

void BgAdaptation::Start() {
    if (w <= 0 || h <= 0) return;  // no reference size: nothing to fit
    const float rw = static_cast<float>(engine::Screen::Width()) / w;
    const float rh = static_cast<float>(engine::Screen::Height()) / h;
    // A 1080 x 2400 screen has ratios 1.5 and 1.875, giving 1.25; matching proportions give 1.
    value = std::max(rw, rh) / std::min(rw, rh);
    GetTransform()->SetLocalScale({value, value, value});
}

} // namespace fw
