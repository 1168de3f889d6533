#pragma once
#include "sdk/core/JQToastView.h"

#include <functional>
#include <utility>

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

protected:
    std::function<void()> reqSuccess, reqFail;
};

} // namespace sdk
