#pragma once
#include "sdk/core/SDKViewLifeListener.h"

#include <string>
#include <vector>

namespace testsupport {

// A page's life events as its opener hears them: "OnShow", "OnOpen", "OnFail <text>", "OnHide",
// "OnDestroy", in order.
class LifeRecorder : public sdk::SDKViewLifeListener {
public:
    std::vector<std::string> events;
    void OnShow() override { events.push_back("OnShow"); }
    void OnOpen() override { events.push_back("OnOpen"); }
    void OnFail(const std::string& error) override { events.push_back("OnFail " + error); }
    void OnHide() override { events.push_back("OnHide"); }
    void OnDestroy() override { events.push_back("OnDestroy"); }
};

} // namespace testsupport
