/*
 * Requests the new-user envelope, decides whether it may be shown, and turns it into the amount on
 * the reward page. Show checks the switch and calls ReqStar; its answer goes to OnEnvelope, which
 * compares the first advert's eCPM with the envelope's bands. Cash envelopes are shown at once,
 * while others first need ReqCoin to take the coins on the server. The result lands in commonData,
 * where the pages read it through Envelope.
 */
#include "sdk/extends/novice/NoviceTaskModel.h"

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"
#include "sdk/core/SDKExtendsReport.h"

#include <cstdio>

namespace sdk {
namespace {

constexpr const char* failLog = "<color=#FF0000>查询新人任务配置失败</color> 返回结果=";

void Post(const std::string& path, SDKTool::TextAction success, SDKTool::TextAction fail) {
    SDKGaming* host = SDKGaming::instance.Get();
    // With no host object, fail runs before Post returns, so it must be callable and any loading
    // page must already be up.
    if (!host) {
        fail("no SDK host object");
        return;
    }
    host->StartCoroutine(SDKTool::SendPostRequest(FrameConst::ServerHost() + path, "", std::move(success), std::move(fail)));
}

void ReportFail(const std::string& code, const std::string& msg) {
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_show_fail, {{"error_code", code}, {"error_msg", msg}});
}

// The envelope's "cash" may come as a number or as its text; either way it leaves as a number.
engine::Result<JQNewUserAmount> ReadEnvelope(nlohmann::json data) {
    if (!data.is_object()) return engine::Fail{"data: expected an object"};
    auto cash = data.find("cash");
    // Text such as "12.5" is replaced by the number 12.5 before the record is read. Text that does
    // not parse rejects the whole envelope instead of passing as zero.
    if (cash != data.end() && cash->is_string()) {
        auto number = DoubleExtensions::ParseToDouble(cash->get<std::string>());
        if (!number) return engine::Fail{"cash: " + number.error()};
        *cash = *number;
    }
    return engine::json::FromJson<JQNewUserAmount>(data);
}

} // namespace

void NoviceTaskModel::ReqNewUserEnvelope(std::function<void(const JQNewUserAmount&)> success,
                                         std::function<void(int, const std::string&)> fail) {
    // The code tells the caller what happened: a refusal carries the server's own code, while
    // transfer errors and malformed answers carry -2. JQPointsMallModel relies on this to single
    // out -1.
    auto failed = [fail](int code, const std::string& text) {
        engine::Log::Error(failLog + text);
        if (fail) fail(code, text);
    };
    Post(
        "/api/new_user_envelope",
        [success, failed](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (!reply) return failed(-2, "malformed answer: " + reply.error());
            if (!reply->Ok()) return failed(static_cast<int>(reply->code), reply->msg);
            auto envelope = ReadEnvelope(reply->data);
            if (!envelope) return failed(-2, "malformed answer: " + envelope.error());
            if (success) success(*envelope);
        },
        [failed](const std::string& text) { failed(-2, text); });
}

void NoviceTaskModel::ReqCoin(std::function<void(double)> success) {
    // The flag is copied because another Show can change isLoading while the request is under way;
    // the hide must match what was shown here.
    const bool loading = isLoading;
    if (loading) ShowLoading();
    auto done = [success, loading](double coins) {
        if (loading) JQSDKCommon::HideLoading();
        if (success) success(coins);
    };
    auto refused = [done](const std::string& code, const std::string& msg) {
        engine::Log::Error(failLog + msg);
        ReportFail(code, msg);
        // Failure uses the same callback as success, with -1 as the amount, so callers must test
        // for more than 0.
        done(-1);
    };
    // A take is a payout: the service wants a freshly signed header.
    HeaderUtils::ChangeHeader();
    Post(
        "/api/new_user_envelope/take_coin",
        [done, refused](const std::string& text) {
            auto reply = ServerEnvelope::Read(text);
            if (!reply) return refused("-2", "malformed answer: " + reply.error());
            if (!reply->Ok()) return refused(std::to_string(reply->code), reply->msg);
            const nlohmann::json data = reply->DataObject();
            const auto addCoin = data.find("addCoin");
            const auto coin = data.find("coin");
            if (addCoin == data.end() || !addCoin->is_number() || (coin != data.end() && !coin->is_number()))
                return refused("-2", "malformed answer: addCoin and coin must be numbers");
            // addCoin is required and coin is optional. With addCoin 50 and coin 1200 the score
            // becomes 1200 and the caller gets 50; with addCoin 0 the score is left alone.
            const double added = addCoin->get<double>();
            if (added > 0 && coin != data.end()) PlayerInfo::UpdateScore(coin->get<double>());
            done(added);
        },
        [refused](const std::string& text) { refused("-2", text); });
}

void NoviceTaskModel::Show(std::shared_ptr<SDKViewLifeListener> target) {
    // The switch belongs to NoviceTask, but the open-page test uses NoviceTaskReward, the scene
    // type this model sets below before it shows its page.
    if (!DEDADUredode::SceneEntrance(ExtendsSceneType::NoviceTask) || ViewIsShow(ExtendsSceneType::NoviceTaskReward)) {
        FailListener(target);
        return;
    }
    listener = target;
    sceneType = ExtendsSceneType::NoviceTaskReward;
    ReqStar(nullptr, [target] { FailListener(target); });
}

void NoviceTaskModel::ShowWithLoading(std::shared_ptr<SDKViewLifeListener> target) {
    // The setting stays in force after this call, so a plain Show later follows whichever variant
    // ran last.
    isLoading = true;
    Show(std::move(target));
}

void NoviceTaskModel::ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> target) {
    isLoading = false;
    Show(std::move(target));
}

void NoviceTaskModel::ReqStar(std::function<void()> success, std::function<void()> fail) {
    SetReqCallBack(std::move(success), std::move(fail));
    const bool loading = isLoading;
    if (loading) ShowLoading();
    ReqNewUserEnvelope(
        [this, loading](const JQNewUserAmount& envelope) {
            if (loading) HideLoading();
            OnEnvelope(envelope);
        },
        [this, loading](int code, const std::string& msg) {
            if (loading) HideLoading();
            ReqFailCallback();
            ReportFail(std::to_string(code), msg);
        });
}

// Taken by value, since the coin branch changes the cash after the server has answered.
void NoviceTaskModel::OnEnvelope(JQNewUserAmount envelope) {
    const double ecpm = PlatformUtil::GetInstance()->GetFirstAdEcpm();
    // This test must stay ahead of ReqCoin, because taking the coins is already a payout and a
    // held envelope must not trigger it.
    if (HoldingBand(envelope, ecpm)) {
        engine::Log::Error("<color=#FF0000>新人红包对应" + EcpmText(ecpm) + "配置为关</color>");
        ReqFailCallback();
        SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_hide, {{"ecpm", EcpmText(ecpm)}});
        return;
    }
    if (envelope.rewardType == 1) {
        // Stored before ShowView, since the reward page reads Envelope when it starts and would
        // otherwise find the previous one or none.
        commonData = envelope;
        ShowView();
        ReqSuccessCallback();
        return;
    }
    ReqCoin([this, envelope](double coins) mutable {
        if (coins > 0) {
            // The page shows the coins actually added, not the cash figure that came with the
            // envelope.
            envelope.cash = coins;
            commonData = envelope;
            ShowView();
            ReqSuccessCallback();
            return;
        }
        // Both a failed take (-1) and one that added nothing (0) arrive here, and no page is
        // opened.
        ReportFail("-3", "");
        ReqFailCallback();
    });
}

// Gives null while commonData is empty or holds another type. The pointer is good only until
// commonData is assigned again.
const JQNewUserAmount* NoviceTaskModel::Envelope() const { return std::any_cast<JQNewUserAmount>(&commonData); }

const JQNewUserEcpmItem* NoviceTaskModel::HoldingBand(const JQNewUserAmount& envelope, double ecpm) {
    // An eCPM of zero, below zero or NaN matches no band, so the envelope is not held back.
    if (!(ecpm > 0)) return nullptr;
    for (const auto& band : envelope.ecpmItems) {
        // The lower bound is included and the upper one is not: in a band from 10 to 20, 10
        // matches and 20 does not. A negative maxECPM leaves the band open at the top. Only a
        // matching band with canTake 0 holds the envelope.
        const bool matches = ecpm >= band.minECPM && (ecpm < band.maxECPM || band.maxECPM < 0);
        if (matches && band.canTake == 0) return &band;
    }
    return nullptr;
}

std::string NoviceTaskModel::EcpmText(double ecpm) {
    char text[64];
    // Six decimals are printed and then trimmed: 12.5 goes from "12.500000" to "12.5", and 10 from
    // "10.000000" through "10." to "10". The decimal point stops the trimming before the zeros of
    // the whole number.
    std::snprintf(text, sizeof text, "%.6f", ecpm);
    std::string out = text;
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and trims to "-0", which is
    // reported as plain "0".
    return out == "-0" ? "0" : out;
}

} // namespace sdk
