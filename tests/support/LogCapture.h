#pragma once
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testsupport {

// Collects every log line (instead of stderr) for the scope; tests assert on what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // Lines containing `text`.
    int Count(const std::string& text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

} // namespace testsupport
