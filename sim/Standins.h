#pragma once
#include "engine/core/Result.h"

#include <optional>
#include <string>
#include <variant>

namespace sim {

// What the host app's return does in the program.
enum class BackToAppAction { Quit, Chooser };

struct StandinOptions {
    std::string deviceScript;          // the device script's file; empty: every operation succeeds
    std::string country;               // the login profile's country; empty: the profile's own
    std::optional<int> gameIndex;      // the host app's game; unset: the script's, else the profile's
    BackToAppAction backToApp = BackToAppAction::Quit;
    std::string chooserScene;          // the scene that the return to the game chooser loads
};

// Puts the stand-ins of the device service and the host app behind the native bridge, as the program
// (and end-to-end tests) need them; call before the SDK first uses a bridge. A script that does not
// read is an error, and nothing is installed.
class Standins {
public:
    static engine::Result<std::monostate> Install(const StandinOptions& options);
};

} // namespace sim
