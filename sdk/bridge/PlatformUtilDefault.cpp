/*
 * Answers the bridge's operations without a device service. Some get a fixed answer at once, some
 * only write a log line, and the coin queries become POST requests that run as coroutines on the
 * SDK host object. A rewarded advert that has to wait runs on the same host, so both kinds of work
 * report failure through their callback when it is missing. Between calls the object keeps the
 * clipboard text and the end time of the last rewarded advert.
 */
#include "sdk/bridge/PlatformUtilDefault.h"

#include "engine/core/Clock.h"
#include "engine/device/Application.h"
#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "engine/text/Parse.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

// Takes no callback: an operation that ends here leaves its caller unanswered, so nothing may wait
// on it.
void Unsupported() { engine::Log::Info("<color=#FF0000>编辑器暂不支持此接口调用</color>"); }

// Wraps the fields as the request body and keeps them in the order given: sysCode "a" and coinCode
// "b" become {"data":{"sysCode":"a","coinCode":"b"}}. Values must be valid UTF-8, because dump()
// with its default error handling throws on anything else.
std::string DataBody(std::initializer_list<std::pair<const char*, std::string>> fields) {
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [key, value] : fields) data[key] = value;
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["data"] = data;
    return body.dump();
}

// The shared end of every failed coin call. The caller sees just "0", which has no "1|" prefix and
// so can't be mistaken for a result; the reason goes to the log alone.
void CoinFailure(const std::string& why, const StringCallback& callback) {
    engine::Log::Error("<color=#FF0000>查询积分失败</color> 返回结果=" + why);
    if (callback) callback("0");
}

}  // namespace

void PlatformUtilDefault::CopyToClipBoard(const std::string& content) {
    clipboard_ = content;
    engine::Log::Info("copied " + std::to_string(content.size()) + " characters (this build has no system clipboard)");
}

void PlatformUtilDefault::RequestIDFA(StringCallback) { Unsupported(); }
void PlatformUtilDefault::LoginAgain(StringCallback callback) { SDKInit(std::move(callback)); }
// Drops the callback unanswered, and so does LoginAgain, which forwards here.
void PlatformUtilDefault::SDKInit(StringCallback) {}

void PlatformUtilDefault::PlayAd(const std::string&, const std::string& adType, const std::string&,
                                 StringCallback callback) {
    // The type arrives as the decimal number of AdType, so "0" and "2" are the two reward kinds.
    // Anything else skips the spacing and finishes at once.
    const bool rewarded = adType == "0" || adType == "2";
    if (rewarded) {
        // With the last rewarded advert 5 seconds back, the delay is 18 - 5 = 13 seconds; from 18
        // seconds on it is zero or less and nothing waits. The initial stamp lies in year 1, so
        // the first rewarded advert runs straight away. A wall clock set back makes the elapsed
        // time negative and the wait longer than 18 seconds.
        const double since =
            static_cast<double>(engine::Clock::UtcNowMilliseconds() - lastShowAdTime.ToUnixMilliseconds()) / 1000.0;
        const auto delay = static_cast<float>(RewardedAdSpacing - since);
        if (delay > 0) {
            SDKGaming* host = SDKGaming::instance.Get();
            // The host is needed just for waiting, so an advert that is already due plays without
            // one. This failure leaves lastShowAdTime as it was.
            if (!host) {
                engine::Log::Error("PlatformUtil.PlayAd: no SDK host object to wait on; the advert fails");
                if (callback) callback("loadFail");
                return;
            }
            // The coroutine holds a plain `this`, which may be gone when the delay ends. The weak
            // pointer expires together with alive_, so it has to be tested before any member is
            // touched.
            std::weak_ptr<int> alive = alive_;
            host->StartCoroutine(SDKTool::Invoke(delay, [this, alive, callback] {
                if (alive.lock()) FinishAd(true, callback);
            }));
            return;
        }
    }
    FinishAd(rewarded, callback);
}

// The order matters to AdModel: loadShow ends its loading stage, playFinish brings the reward
// while the play is still open, and close ends it. A null callback skips the answers, but a
// rewarded advert still moves the spacing stamp.
void PlatformUtilDefault::FinishAd(bool rewarded, const StringCallback& callback) {
    if (callback) {
        callback("loadShow");
        callback("playFinish");
        callback("close");
    }
    if (rewarded) lastShowAdTime = engine::Clock::Now();
}

// Fails in one of four places: no host, a transport error, a reply that can't be read, or a reply
// the service marks as not Ok. Each goes to CoinFailure, so the caller gets one answer form for
// all of them.
void PlatformUtilDefault::CoinCall(const std::string& path, const std::string& body, const std::string& member,
                                   StringCallback callback) {
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) return CoinFailure("no SDK host object", callback);
    // Captures copies and not `this`, since the answer may arrive after the bridge has been
    // replaced.
    auto onAnswer = [member, callback](const std::string& text) {
        auto reply = ServerEnvelope::Read(text);
        if (!reply) return CoinFailure(reply.error(), callback);
        if (!reply->Ok()) return CoinFailure(reply->msg, callback);
        const nlohmann::json& data = reply->data;
        // For member "userCoin", data {"userCoin":{"n":5}} is delivered as 1|{"n":5}. A missing
        // member, or data that isn't an object, still counts as success and is delivered as
        // "1|null", so callers must be ready for null.
        nlohmann::json answer = member.empty() ? data : (data.is_object() && data.contains(member) ? data[member] : nlohmann::json());
        // The replace handler turns invalid UTF-8 into the replacement character; the default
        // handler would throw inside the coroutine's callback.
        if (callback) callback("1|" + answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    };
    host->StartCoroutine(SDKTool::SendPostRequest(FrameConst::CoinServerHost() + path, body, onAnswer,
                                                  [callback](const std::string& error) { CoinFailure(error, callback); }));
}

void PlatformUtilDefault::GetCoinConfigList(StringCallback callback) {
    CoinCall("/api/coin/config/getCoinConfigList", "", "configList", std::move(callback));
}

void PlatformUtilDefault::GetUserCoinInfo(const std::string& sysCode, StringCallback callback) {
    CoinCall("/api/user/coin/getUserCoinInfo", DataBody({{"sysCode", sysCode}}), "userCoin", std::move(callback));
}

void PlatformUtilDefault::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 StringCallback callback) {
    // No member is named, so the caller receives the whole data value here, unlike the other coin
    // queries, which pick one member.
    CoinCall("/api/user/coin/generateCoin", DataBody({{"sysCode", sysCode}, {"coinCode", coinCode}}), "",
             std::move(callback));
}

void PlatformUtilDefault::GenerateCoinSysCode(const std::string& sysCode, StringCallback callback) {
    CoinCall("/api/coin/config/getCoinConfig", DataBody({{"sysCode", sysCode}}), "coinConfig", std::move(callback));
}

void PlatformUtilDefault::AddUserScore(const std::string&, const std::string&, const std::string&, const std::string&,
                                       StringCallback) {
    Unsupported();
}
void PlatformUtilDefault::SubUserScore(const std::string&, const std::string&, const std::string&, const std::string&,
                                       StringCallback) {
    Unsupported();
}

void PlatformUtilDefault::ReportEvent(const std::string&, const ReportValues&, StringCallback callback) {
    // Reports success at once although nothing is sent, so a flow that continues after the report
    // can go on.
    if (callback) callback("1");
}

void PlatformUtilDefault::ReportAFEvent(const std::string& eventName, const ReportValues& values) {
    engine::Log::Info("<color=#737373>上报事件到AF：" + eventName + ", 属性：" + ReportValuesJson(values) + "</color>");
}

void PlatformUtilDefault::ReportUserProfile(const ReportValues&, StringCallback) { Unsupported(); }
void PlatformUtilDefault::OpenWithdraw(const std::string&, StringCallback) { Unsupported(); }
void PlatformUtilDefault::GetLanguagesAndCountry(StringCallback) { Unsupported(); }
void PlatformUtilDefault::OpenRateGuide() { ShowRateGuide(); }
void PlatformUtilDefault::ShowMediationDebugger() { Unsupported(); }
void PlatformUtilDefault::InitApplovinMax() {}

std::int32_t PlatformUtilDefault::GetVersionCode() {
    const SDKConfig* config = SDKConfig::Instance();
    // Falls back to 0 both when there is no config and when cversion doesn't parse as a number.
    return config ? engine::ParseInt(config->loginConfig.cversion).value_or(0) : 0;
}

void PlatformUtilDefault::SendEmail(const std::string& addresses, const std::string& title, const std::string& text) {
    engine::Log::Info("<color=#FF0000>发送邮件</color>" + addresses + " " + title + " " + text);
}

void PlatformUtilDefault::Invite(StringCallback callback) {
    engine::Log::Info(BuildShareConfig());
    if (callback) callback("");
}

std::optional<std::string> PlatformUtilDefault::GetAdId() { return std::string("1"); }

std::optional<std::string> PlatformUtilDefault::GetLazadaMacro(const std::string& token, const std::string& eventId) {
    // Token "t1" and event "7" give "&rta_token=t1&rta_event_id=7". The leading ampersand means
    // the text belongs behind an existing query.
    return "&rta_token=" + token + "&rta_event_id=" + eventId;
}

void PlatformUtilDefault::OpenLazada(const std::string&, const std::string& clickUrl) {
    engine::Application::OpenURL(clickUrl);
}

void PlatformUtilDefault::OpenGame(const std::string&, const std::string&, const std::string& oneLinkUrl,
                                   StringCallback callback) {
    // The package and class names play no part here: the link is opened in each case, and the
    // answer is "0".
    engine::Application::OpenURL(oneLinkUrl);
    if (callback) callback("0");
}

void PlatformUtilDefault::InitOKSpin(const std::string& OkSpinAppKey, const std::vector<std::string>& placementIds) {
    std::string list;
    // The comma goes in front of each id after the first, so "a" and "b" are logged as "a,b" with
    // none trailing.
    for (const auto& id : placementIds) list += (list.empty() ? "" : ",") + id;
    engine::Log::Info("初始化OKSpin AppKey:" + OkSpinAppKey + " Placement:" + list);
}

bool PlatformUtilDefault::IsOKSpinReady(const std::string&) { return false; }
void PlatformUtilDefault::OpenOKSpin(const std::string&) { engine::Log::Info("点击了OKSpin Banner"); }
void PlatformUtilDefault::ShowBanner() { engine::Log::Info("showBanner"); }
void PlatformUtilDefault::HideBanner() { engine::Log::Info("hideBanner"); }
bool PlatformUtilDefault::IsInstalled(const std::string&) { return false; }
float PlatformUtilDefault::GetFirstAdEcpm() { return 0.0f; }

} // namespace sdk
