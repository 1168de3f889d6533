#include "sdk/core/SDKTool.h"

#include "sdk/core/FrameConst.h"

namespace sdk {

engine::Coroutine SDKTool::SendPostRequest(std::string url, std::string, std::function<void(const std::string&)>,
                                           std::function<void(const std::string&)> fail) {
    if (!FrameConst::loginInfo || !FrameConst::AdHeader) {
        if (fail) fail("login info is null");
        co_return;
    }
    co_await engine::NextFrame();
    if (fail) fail("the SDK transport is not built yet: " + url);
}

engine::Coroutine SDKTool::Invoke(float delayTime, std::function<void()> action) {
    co_await engine::Seconds(delayTime);
    if (action) action();
}

} // namespace sdk
