#pragma once
#include "engine/testing/Harness.h"

#include <functional>

namespace testsupport {

// Steps frames until `done` holds or `realSeconds` of real time have passed; between frames it
// waits on the network for a few milliseconds instead of spinning. True when `done` came true.
bool StepUntil(engine::testing::Harness& game, const std::function<bool()>& done, double realSeconds = 10);

} // namespace testsupport
