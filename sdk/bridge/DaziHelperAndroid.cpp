/*
 * Forwards each host-app operation to a static Java method of the same purpose. Setters and page
 * openers use the bool form of JavaCall and ignore its result, so their failure shows only as a
 * warning in the log. Getters use the typed form, which logs the same warning and also hands the
 * failure to the caller. The activity that the constructor reads goes along with the calls that
 * open a page.
 */
#include "sdk/bridge/DaziHelperAndroid.h"

#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "sdk/bridge/PlatformUtilAndroid.h"

namespace sdk {
namespace {

void Warn(const std::string& method, const std::string& why) {
    engine::Log::Warning("调用java方法" + method + "出现异常:" + why);
}

// The host app's device implementation is what the SDK's calls reach unless a test installs another.
const DaziHelperRegistration hostBridge([] { return std::make_unique<DaziHelperAndroid>(); });

}  // namespace

DaziHelperAndroid::DaziHelperAndroid() {
    auto activity = engine::NativeBridge::TryGetStatic<engine::NativeObject>(PlatformUtilAndroid::ActivityClassName,
                                                                            "currentActivity");
    // A failed read does not stop the construction: currentActivity_ stays default-built, and
    // calls that need no activity are unaffected.
    if (activity) currentActivity_ = *activity;
    else Warn("currentActivity", activity.error());
}

bool DaziHelperAndroid::JavaCall(const std::string& javaMethodName, const std::vector<engine::BridgeArg>& args) {
    auto result = engine::NativeBridge::TryCallStatic<void>(ServiceClassName, javaMethodName, args);
    if (!result) Warn(javaMethodName, result.error());
    return result.Ok();
}

// The body is visible only in this file, so a call from another file with a new T would compile
// but not link.
template <engine::BridgeType T>
engine::Result<T> DaziHelperAndroid::JavaCall(const std::string& javaMethodName, const std::vector<engine::BridgeArg>& args) {
    auto result = engine::NativeBridge::TryCallStatic<T>(ServiceClassName, javaMethodName, args);
    if (!result) {
        Warn(javaMethodName, result.error());
        return engine::Fail(result.error());
    }
    return *result;
}

// Without <T> the compiler picks the bool form, because T cannot be deduced from the arguments; {}
// means the Java method takes none.
void DaziHelperAndroid::BackToApp() { JavaCall("backToApp", {}); }
void DaziHelperAndroid::SetDiamond(double coin) { JavaCall("setDiamond", {coin}); }
void DaziHelperAndroid::SetBonus(double bonus) { JavaCall("setBonus", {bonus}); }
// A failed call comes back as a failure and not as 0, so the caller can tell an unknown balance
// from an empty one.
engine::Result<double> DaziHelperAndroid::GetDiamond() { return JavaCall<double>("getDiamond", {}); }
engine::Result<double> DaziHelperAndroid::GetBonus() { return JavaCall<double>("getBonus", {}); }
engine::Result<double> DaziHelperAndroid::GetCustomCoin() { return JavaCall<double>("getCustomCoin", {}); }
void DaziHelperAndroid::SetCustomCoin(double coin) { JavaCall("setCustomCoin", {coin}); }
engine::Result<double> DaziHelperAndroid::GetCustomCoinShowRate() { return JavaCall<double>("getCustomCoinShowRate", {}); }
engine::Result<std::int32_t> DaziHelperAndroid::GetGameIndex() { return JavaCall<std::int32_t>("getGameIndex", {}); }
void DaziHelperAndroid::SDKGameLevel(std::int32_t gameIndex) { JavaCall("sdkGameLevel", {gameIndex}); }
engine::Result<std::int64_t> DaziHelperAndroid::GetCurrentTimeStamp() {
    return JavaCall<std::int64_t>("getCurrentTimeStamp", {});
}
void DaziHelperAndroid::OpenPointsMallView() { JavaCall("openPointsMallView", {currentActivity_}); }
void DaziHelperAndroid::OpenInviteView() { JavaCall("openInviteView", {currentActivity_}); }
void DaziHelperAndroid::OpenBonusView() { JavaCall("openBonusView", {currentActivity_}); }

} // namespace sdk
