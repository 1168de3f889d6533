/*
 * Gathers log messages through a sink that points at this object, so the destructor must clear it.
 */
#include "tests/support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
    engine::Log::SetSink([this](const std::string& message, const std::string&, engine::LogType) { lines_.push_back(message); });
}

LogCapture::~LogCapture() { engine::Log::SetSink({}); }

int LogCapture::Count(const std::string& text) const {
    // Counts lines, not occurrences.
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace testsupport
