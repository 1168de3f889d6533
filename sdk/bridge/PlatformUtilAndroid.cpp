/*
 * Carries the SDK's requests to static Java methods, by two routes. Plain calls go straight
 * through JavaCall; a failure is logged, and methods with a result return a fallback value or no
 * value. Calls that are answered later go through CallWithCallback, which binds the callback at
 * the SDKGaming object and sends its id to Java as the last argument. The answer is then matched
 * to the callback by that id, so SDKGaming must exist before such a call is made.
 */
#include "sdk/bridge/PlatformUtilAndroid.h"

#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/core/SDKGaming.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

// The device implementation is what the SDK's calls reach unless a test installs another.
const PlatformUtilRegistration deviceBridge([] { return std::make_unique<PlatformUtilAndroid>(); });

}  // namespace

PlatformUtilAndroid::PlatformUtilAndroid() {
    auto activity = engine::NativeBridge::TryGetStatic<engine::NativeObject>(ActivityClassName, "currentActivity");
    // When the read fails, the object is still built and later calls pass a default-built
    // activity; the activity is not read again.
    if (activity) currentActivity_ = *activity;
    else Warn("currentActivity", activity.error());
}

void PlatformUtilAndroid::Warn(const std::string& javaMethodName, const std::string& why) const {
    engine::Log::Warning("调用java方法" + javaMethodName + "出现异常:" + why);
}

bool PlatformUtilAndroid::JavaCall(const std::string& javaMethodName, const std::vector<engine::BridgeArg>& args) {
    auto result = engine::NativeBridge::TryCallStatic<void>(ServiceClassName, javaMethodName, args);
    if (!result) Warn(javaMethodName, result.error());
    return result.Ok();
}

// The reason of a failure goes only to the log; the caller just sees an empty optional and picks
// its own fallback, mostly with value_or.
template <engine::BridgeType T>
std::optional<T> PlatformUtilAndroid::JavaCall(const std::string& javaMethodName,
                                               const std::vector<engine::BridgeArg>& args) {
    auto result = engine::NativeBridge::TryCallStatic<T>(ServiceClassName, javaMethodName, args);
    if (!result) {
        Warn(javaMethodName, result.error());
        return std::nullopt;
    }
    return *result;
}

// Each caller chooses in answer whether the callback is used up by one answer and which text
// stands for failure. The text has to be one that the callback already understands, because it
// arrives like a normal answer.
void PlatformUtilAndroid::CallWithCallback(const std::string& javaMethodName, std::vector<engine::BridgeArg> args,
                                           StringCallback callback, const Answer& answer) {
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        // Nothing could carry the device's answer back: tell the caller now instead of never.
        engine::Log::Error("PlatformUtil." + javaMethodName + ": no SDK host object; the call fails");
        // This runs the callback before the method returns, unlike the other failure path, so a
        // caller must have its own state ready before it calls.
        if (callback) callback(answer.failure);
        return;
    }
    // The callback is moved into the host object here, so from this line on it can be reached only
    // through the id.
    const std::string id = host->bindCallBack(std::move(callback), {javaMethodName, answer.singleAnswer, answer.sensitive});
    // The id must come last: getUserCoinInfo with sysCode "A" reaches Java as ("A", id).
    args.emplace_back(id);
    // Java never took the id when the call failed, so no answer would come from there; the failure
    // text is sent under the same id instead.
    if (!JavaCall(javaMethodName, args)) SDKGaming::AnswerLater(id, answer.failure);
}

void PlatformUtilAndroid::CopyToClipBoard(const std::string& content) {
    JavaCall("copyToClipBoard", {currentActivity_, content});
}

// Only logs that Android does not support this call. The callback is dropped without being run, so
// no caller may wait for it.
void PlatformUtilAndroid::RequestIDFA(StringCallback) {
    engine::Log::Info("<color=#FF0000>Android暂不支持此接口调用</color>");
}

void PlatformUtilAndroid::LoginAgain(StringCallback callback) {
    CallWithCallback("loginAgain", {}, std::move(callback), {.singleAnswer = true, .sensitive = true});
}

void PlatformUtilAndroid::SDKInit(StringCallback callback) {
    const SDKConfig* config = SDKConfig::Instance();
    if (!config) {
        // Without the configuration there is nothing to log in with: the login fails in the next
        // frame, as any failed call does.
        SDKGaming* host = SDKGaming::instance.Get();
        // Without a host object there is nothing to bind to, so the failure "0" is given at once.
        if (!host) {
            if (callback) callback("0");
            return;
        }
        // The name and both flags are the same as in the normal sdkInit call below, so the host
        // treats this failure like any other login answer.
        SDKGaming::AnswerLater(host->bindCallBack(std::move(callback), {"sdkInit", true, true}), "0");
        return;
    }
    // Java gets two arguments: the login configuration as JSON text, then the callback id.
    CallWithCallback("sdkInit", {engine::json::Serialize(config->loginConfig)}, std::move(callback),
                     {.singleAnswer = true, .sensitive = true});
}

void PlatformUtilAndroid::PlayAd(const std::string& adPlacement, const std::string& adType,
                                 const std::string& bannerType, StringCallback callback) {
    // An advert answers once per event, so its callback stays open; a failed call reads as a load failure.
    CallWithCallback("playAd", {currentActivity_, adPlacement, adType, bannerType}, std::move(callback),
                     {.singleAnswer = false, .failure = "loadFail"});
}

// The empty braces at the end leave the answer settings at their defaults; the coin calls below do
// the same.
void PlatformUtilAndroid::GetCoinConfigList(StringCallback callback) {
    CallWithCallback("getCoinConfigList", {}, std::move(callback), {});
}

void PlatformUtilAndroid::GetUserCoinInfo(const std::string& sysCode, StringCallback callback) {
    CallWithCallback("getUserCoinInfo", {sysCode}, std::move(callback), {});
}

// Both codes are strings, so the compiler cannot notice if they are swapped; Java expects sysCode
// first.
void PlatformUtilAndroid::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 StringCallback callback) {
    CallWithCallback("getUserCoinInfoSysCode", {sysCode, coinCode}, std::move(callback), {});
}

void PlatformUtilAndroid::GenerateCoinSysCode(const std::string& sysCode, StringCallback callback) {
    CallWithCallback("generateCoinSysCode", {sysCode}, std::move(callback), {});
}

// The amount travels as text and comes after backup, not directly after coinCode. The order has to
// stay the same as in the Java method.
void PlatformUtilAndroid::AddUserScore(const std::string& sysCode, const std::string& coinCode,
                                       const std::string& backup, const std::string& coinCount,
                                       StringCallback callback) {
    CallWithCallback("addUserScore", {sysCode, coinCode, backup, coinCount}, std::move(callback), {});
}

void PlatformUtilAndroid::SubUserScore(const std::string& sysCode, const std::string& coinCode,
                                       const std::string& backup, const std::string& coinCount,
                                       StringCallback callback) {
    CallWithCallback("subUserScore", {sysCode, coinCode, backup, coinCount}, std::move(callback), {});
}

// All values are packed into one JSON text, so Java gets three arguments however many values there
// are: the name, the JSON and the id.
void PlatformUtilAndroid::ReportEvent(const std::string& eventName, const ReportValues& values,
                                      StringCallback callback) {
    CallWithCallback("reportEvent", {eventName, ReportValuesJson(values)}, std::move(callback), {});
}

// There is no callback here, so a failed report leaves only a warning in the log.
void PlatformUtilAndroid::ReportAFEvent(const std::string& eventName, const ReportValues& values) {
    JavaCall("reportAFEvent", {currentActivity_, eventName, ReportValuesJson(values)});
}

void PlatformUtilAndroid::ReportUserProfile(const ReportValues& userData, StringCallback callback) {
    CallWithCallback("reportUserProfile", {ReportValuesJson(userData)}, std::move(callback), {});
}

// The callback stays bound after the first answer, so it must be able to run more than once.
void PlatformUtilAndroid::OpenWithdraw(const std::string& sysCode, StringCallback callback) {
    CallWithCallback("openWithdraw", {currentActivity_, sysCode}, std::move(callback), {.singleAnswer = false});
}

void PlatformUtilAndroid::GetLanguagesAndCountry(StringCallback callback) {
    // No language known: the localisation keeps its current country on an empty answer.
    CallWithCallback("getLanguagesAndCountry", {}, std::move(callback), {.failure = ""});
}

void PlatformUtilAndroid::OpenRateGuide() { ShowRateGuide(); }

void PlatformUtilAndroid::ShowMediationDebugger() { JavaCall("showMediationDebugger", {currentActivity_}); }

void PlatformUtilAndroid::InitApplovinMax() { JavaCall("initApplovinMax", {currentActivity_}); }

// 0 stands for a failed call, so do not read it as an old version.
std::int32_t PlatformUtilAndroid::GetVersionCode() {
    return JavaCall<std::int32_t>("getVersionCode", {currentActivity_}).value_or(0);
}

// The Java method has another name, composeEmail; the string is what has to match the host.
void PlatformUtilAndroid::SendEmail(const std::string& addresses, const std::string& title, const std::string& text) {
    JavaCall("composeEmail", {currentActivity_, addresses, title, text});
}

// Building the configuration comes first, so the shared share settings are refreshed even when no
// host object exists. The Java method is called "share", and empty text tells the callback that
// the call failed.
void PlatformUtilAndroid::Invite(StringCallback callback) {
    CallWithCallback("share", {currentActivity_, BuildShareConfig()}, std::move(callback),
                     {.singleAnswer = false, .failure = ""});
}

// There are three outcomes: no value when the call failed, empty text when the device answered
// ZeroAdId, and otherwise the id. A caller that needs a real id must check for the first two.
std::optional<std::string> PlatformUtilAndroid::GetAdId() {
    auto id = JavaCall<std::string>("getAdId", {});
    if (id && *id == ZeroAdId) return std::string();
    return id;
}

// No value means that the call failed, while an empty text would be Java's own answer.
std::optional<std::string> PlatformUtilAndroid::GetLazadaMacro(const std::string& token, const std::string& eventId) {
    return JavaCall<std::string>("getLazadaMacro", {currentActivity_, token, eventId});
}

void PlatformUtilAndroid::OpenLazada(const std::string& deeplink, const std::string& clickUrl) {
    JavaCall("openLazada", {currentActivity_, deeplink, clickUrl});
}

void PlatformUtilAndroid::OpenGame(const std::string& pkgName, const std::string& clsName,
                                   const std::string& oneLinkUrl, StringCallback callback) {
    CallWithCallback("openGame", {currentActivity_, pkgName, clsName, oneLinkUrl}, std::move(callback), {});
}

// The placement ids go over as one list argument, not as one argument each.
void PlatformUtilAndroid::InitOKSpin(const std::string& OkSpinAppKey, const std::vector<std::string>& placementIds) {
    JavaCall("initOKSpin", {currentActivity_, OkSpinAppKey, placementIds});
}

// A failed call reads as not ready, so the caller does not try to open a placement whose state is
// unknown.
bool PlatformUtilAndroid::IsOKSpinReady(const std::string& placementId) {
    return JavaCall<bool>("isOKSpinReady", {placementId}).value_or(false);
}

void PlatformUtilAndroid::OpenOKSpin(const std::string& placementId) { JavaCall("openOKSpin", {placementId}); }

void PlatformUtilAndroid::ShowBanner() { JavaCall("showBanner", {}); }

void PlatformUtilAndroid::HideBanner() { JavaCall("hideBanner", {}); }

// False means either not installed or that the question could not be asked; only the log tells
// them apart.
bool PlatformUtilAndroid::IsInstalled(const std::string& packageName) {
    return JavaCall<bool>("isInstalled", {currentActivity_, packageName}).value_or(false);
}

// A failed call gives 0, the same as a reported value of 0.
float PlatformUtilAndroid::GetFirstAdEcpm() {
    return JavaCall<float>("getFirstAdEcpm", {currentActivity_}).value_or(0.0f);
}

} // namespace sdk
