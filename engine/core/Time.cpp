/*
 * Puts the clocks, time scale and step settings back to the header's initial values.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = realtime_ = fixedTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    maximumDeltaTime_ = 0.3333333f;
    frameCount_ = 0;
}

} // namespace engine
