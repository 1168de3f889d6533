#pragma once
#include "app/Options.h"

namespace app {

constexpr const char* kLauncherScene = "Launcher";

// Wires the layers together: registers the program's scenes and runs the launcher scene in a
// window or headless, as the options say.
class Launcher {
public:
    static void RegisterScenes();
    // Returns the process exit code.
    static int Run(const Options& options);
};

} // namespace app
