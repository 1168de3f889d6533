#pragma once
#include "engine/core/Log.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/TrackModel.h"

#include <functional>
#include <string>
#include <utility>

namespace sdk {

// What the reward and the extension page models share: the two actions of the request that runs
// for the page, the loading page, and the page reports, each logged in grey once the device service has taken it.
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
    static void ReportLogged(const std::string& eventName, const ReportValues& values) {
        TrackModel::ReportEvent(eventName, values, [eventName, values] {
            engine::Log::Info("<color=#737373>上报事件：" + eventName + " 属性：" + SDKReport::ValuesJson(values) + "</color>");
        });
    }

    std::function<void()> reqSuccess, reqFail;
};

} // namespace sdk
