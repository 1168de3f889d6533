#pragma once
#include "sdk/core/ViewModel.h"

#include <functional>
#include <memory>

namespace sdk {

// The common part of the reward-page models that stand in until their pages are built: every show
// fails its listener with the empty text and every request fails, as a page that cannot open would.
template <class T>
class StandInPageModel : public JQSDK::ViewModel<T> {
public:
    void Show(std::shared_ptr<SDKViewLifeListener> target) override {
        if (target) target->OnFail("");
    }
    void ReqStar(std::function<void()>, std::function<void()> fail) override {
        if (fail) fail();
    }
    void ReqFinished(std::function<void()>, std::function<void()> fail) override {
        if (fail) fail();
    }
};

} // namespace sdk
