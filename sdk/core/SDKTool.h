#pragma once
#include "engine/core/Coroutine.h"

#include <functional>
#include <string>

namespace sdk {

// Stand-in until the HTTP transport arrives: the delayed action, and a POST that honours the
// transport's first rule (no login or header: "login info is null") and otherwise fails with a
// clear text, since this build sends no request yet. Both are stepwise tasks to start on the SDK
// host object. The real transport replaces this class in place with the same names.
class SDKTool {
public:
    static engine::Coroutine SendPostRequest(std::string url, std::string bodyStr,
                                             std::function<void(const std::string&)> success,
                                             std::function<void(const std::string&)> fail);
    static engine::Coroutine Invoke(float delayTime, std::function<void()> action);
};

} // namespace sdk
