#include "engine/storage/DataFolder.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

namespace engine {
namespace {

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> chosen;  // by Set; empty = the default
    std::optional<std::filesystem::path> defaultPath;
    std::atomic<std::uint64_t> generation{0};
};

FolderState& State() {
    static FolderState* state = new FolderState();  // never destroyed: files may be closed during exit
    return *state;
}

// The XDG base-directory rule: a relative XDG_DATA_HOME is invalid and ignored.
std::filesystem::path ResolveDefault() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "minigames";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "minigames";
    // No home at all (a bare service account): keep the data somewhere writable rather than nowhere.
    std::error_code ignored;
    return std::filesystem::temp_directory_path(ignored) / "minigames";
}

std::filesystem::path CurrentLocked(FolderState& state) {
    if (state.chosen) return *state.chosen;
    // Resolved once: the environment does not move the data of a running program.
    if (!state.defaultPath) state.defaultPath = ResolveDefault();
    return *state.defaultPath;
}

} // namespace

Result<std::filesystem::path> DataFolder::Create() {
    std::filesystem::path path;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        path = CurrentLocked(state);
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) return Fail("cannot create the data folder " + path.string() + ": " + error.message());
    if (!std::filesystem::is_directory(path, error)) {
        return Fail("the data folder " + path.string() + " is not a directory");
    }
    return path;
}

std::filesystem::path DataFolder::Path() {
    auto created = Create();
    if (created) return *created;
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return CurrentLocked(state);
}

void DataFolder::Set(const std::filesystem::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (path.empty()) {
        state.chosen.reset();
        state.defaultPath.reset();  // resolved again from the environment of that moment
    } else {
        std::error_code error;
        auto absolute = std::filesystem::absolute(path, error);
        state.chosen = error ? path : absolute;
    }
    state.generation.fetch_add(1);
}

std::uint64_t DataFolder::Generation() { return State().generation.load(); }

} // namespace engine
