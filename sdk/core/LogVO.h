#pragma once
#include "engine/core/Log.h"

#include <string>

namespace sdk {

// One line of the app's log as the SDK log page keeps it: the stack trace only for exceptions.
// Messages arrive already redacted by the engine's log: never store a line from anywhere else.
struct LogVO {
    std::string message;
    std::string stackTrace;
    engine::LogType type = engine::LogType::Log;
};

} // namespace sdk
