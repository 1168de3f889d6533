/*
 * Fetches the coin information over HTTP and passes page openings straight to the host app.
 * ReqStar stores the caller's callbacks, shows the loading page and runs ReqConfig, whose answer
 * fills commonData before the stored success callback fires. ReqConfig can also be called alone,
 * without the loading page or any change to commonData.
 */
#include "sdk/extends/JQBonusPoolModel.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"

namespace sdk {

void JQBonusPoolModel::Show(std::shared_ptr<SDKViewLifeListener>) { DaziHelper::GetInstance()->OpenBonusView(); }

void JQBonusPoolModel::Show(const JQAdRebateCoinInfo&, std::shared_ptr<SDKViewLifeListener>) {
    DaziHelper::GetInstance()->OpenBonusView();
}

void JQBonusPoolModel::ReqStar(std::function<void()> success, std::function<void()> fail) {
    SetReqCallBack(std::move(success), std::move(fail));
    ShowLoading();
    // The loading page is already up at this point because ReqConfig can fail before it returns,
    // when there is no host object; HideLoading must come after ShowLoading in that case too.
    ReqConfig(
        [](const JQAdRebateCoinInfo& info) {
            JQBonusPoolModel* model = Instance();
            model->HideLoading();
            model->commonData = info;
            model->ReqSuccessCallback();
        },
        [](const std::string&) {
            JQBonusPoolModel* model = Instance();
            model->HideLoading();
            model->ReqFailCallback();
        });
}

void JQBonusPoolModel::ReqConfig(InfoAction success, TextAction fail) {
    auto failed = [fail](const std::string& why) {
        if (fail) fail(why);
    };
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) return failed("no SDK host object");
    auto answered = [success, failed](const std::string& text) {
        auto reply = ServerEnvelope::Read(text);
        if (!reply) {
            engine::Log::Error("<color=#FF0000>JQBonusPoolModel.ReqConfig</color> " + reply.error());
            return failed(reply.error());
        }
        if (!reply->Ok()) {
            engine::Log::Error("<color=#FF0000>JQBonusPoolModel.ReqConfig</color> 返回结果=" + reply->msg);
            return failed(reply->msg);
        }
        auto info = engine::json::FromJson<JQAdRebateCoinInfo>(reply->DataObject());
        if (!info) {
            engine::Log::Error("<color=#FF0000>JQBonusPoolModel.ReqConfig</color> " + info.error());
            return failed(info.error());
        }
        // The caller goes first, so when the request came from ReqStar, commonData already holds
        // this value by the time the subscribers of infoSyncListener run.
        if (success) success(*info);
        infoSyncListener.Invoke(*info);
    };
    host->StartCoroutine(SDKTool::SendGetRequest(FrameConst::ServerHost() + "/api/ad_rebate/coin_info", nullptr,
                                                 answered, failed));
}

} // namespace sdk
