#include "sdk/extends/novice/NoviceTaskModel.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"

namespace sdk {

NoviceTaskModel* NoviceTaskModel::Instance() {
    static NoviceTaskModel model;
    return &model;
}

void NoviceTaskModel::ReqNewUserEnvelope(std::function<void(const JQNewUserAmount&)> success,
                                         std::function<void(int, const std::string&)> fail) {
    auto failed = [fail](int code, const std::string& text) {
        engine::Log::Error("<color=#FF0000>查询新人任务配置失败</color> 返回结果=" + text);
        if (fail) fail(code, text);
    };
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) return failed(-2, "no SDK host object");
    auto answered = [success, failed](const std::string& text) {
        auto reply = ServerEnvelope::Read(text);
        if (!reply) return failed(-2, "malformed answer: " + reply.error());
        if (!reply->Ok()) return failed(static_cast<int>(reply->code), reply->msg);
        nlohmann::json data = reply->DataObject();
        // The cash may come as a text.
        if (data.contains("cash") && data["cash"].is_string()) {
            try {
                data["cash"] = std::stod(data["cash"].get<std::string>());
            } catch (const std::exception&) {
                return failed(-2, "data.cash: not a number");
            }
        }
        auto envelope = engine::json::FromJson<JQNewUserAmount>(data);
        if (!envelope) return failed(-2, "data: " + envelope.error());
        if (success) success(*envelope);
    };
    host->StartCoroutine(SDKTool::SendPostRequest(FrameConst::ServerHost() + "/api/new_user_envelope", "", answered,
                                                  [failed](const std::string& text) { failed(-2, text); }));
}

} // namespace sdk
