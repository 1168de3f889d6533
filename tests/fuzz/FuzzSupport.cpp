/*
 * Silences the engine's log by installing an empty sink, on the first call only.
 */
#include "tests/fuzz/FuzzTarget.h"

#include "engine/core/Log.h"

namespace fuzz {

void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetSink([](const std::string&, const std::string&, engine::LogType) {});
        return true;
    }();
    (void)quiet;
}

} // namespace fuzz
