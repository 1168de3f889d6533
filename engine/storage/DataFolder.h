#pragma once
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>

namespace engine {

// The persistent data folder: stored settings, the web cache and anything else that must survive a
// restart live below it. Default: $XDG_DATA_HOME/minigames, else $HOME/.local/share/minigames.
class DataFolder {
public:
    // The folder, created on demand. A folder that cannot be created is still returned, silently:
    // whoever then fails to open a file in it reports that once (Create gives the reason).
    static std::filesystem::path Path();

    // The folder, created now if missing, or why it cannot be.
    static Result<std::filesystem::path> Create();

    // Points the folder elsewhere (the program's --data option, tests). A relative path is taken
    // from the current directory at the time of the call; an empty path restores the default.
    static void Set(const std::filesystem::path& path);

    // Raised by every Set. Holders of open files in the folder compare it to move to the new one.
    static std::uint64_t Generation();
};

} // namespace engine
