#pragma once
#include "engine/core/Log.h"

#include <string>

namespace sdk {

// Stand-in until the SDK log view arrives: one entry of the log list that the log view shows. The
// real log view replaces this header in place.
struct LogVO {
    std::string message;
    std::string stack;
    engine::LogType type = engine::LogType::Log;
};

} // namespace sdk
