#pragma once
#include "sdk/core/JQToastView.h"

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

// What the reward and the extension page models share: the two actions of the request that runs
// for the page, and the switches of the loading page.
class PageModelBase {
public:
    virtual ~PageModelBase() = default;

    void SetReqCallBack(std::function<void()> success, std::function<void()> fail) {
        reqSuccess = std::move(success);
        reqFail = std::move(fail);
    }
    void ReqSuccessCallback() {
        if (reqSuccess) reqSuccess();
    }
    void ReqFailCallback() {
        if (reqFail) reqFail();
    }
    // The SDK loading page, without a listener.
    void ShowLoading() { JQSDKCommon::ShowLoading(); }
    void HideLoading() { JQSDKCommon::HideLoading(); }

    // Forgets every page model made so far: the next Instance() of each makes a new one (a fresh
    // start between tests). Main thread only, with no page open.
    static void ResetForTests() {
        for (auto forget : Made()) forget();
        Made().clear();
    }

protected:
    // Each model's Instance() records, when it makes its model, how to forget it.
    static void Record(void (*forget)()) { Made().push_back(forget); }

    std::function<void()> reqSuccess, reqFail;

private:
    static std::vector<void (*)()>& Made() {
        static std::vector<void (*)()> forgetters;
        return forgetters;
    }
};

} // namespace sdk
