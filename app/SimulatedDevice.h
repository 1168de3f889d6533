#pragma once
#include "app/Options.h"

namespace app {

// Puts the program's --screen, --dpi, --device and --language into the engine's simulated device
// (Screen, SystemInfo, Application) before the renderer opens at the screen's size.
void ApplySimulatedDevice(const Options& options);

} // namespace app
