#pragma once
#include "engine/bridge/BridgeValue.h"
#include "sdk/core/PlatformUtil.h"

#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The device implementation of the bridge: each operation is one static call of the device service's
// method of the same name through the engine's native bridge, with the current activity first where
// the service wants a context and the callback id last. The class names and the method names are the
// device interface; never rename them.
class PlatformUtilAndroid : public PlatformUtil {
public:
    static constexpr const char* ServiceClassName = "minigames.sdk.SdkDeviceService";
    static constexpr const char* ActivityClassName = "minigames.player.PlayerActivity";

    // Reads the current activity once, from the activity class's static field "currentActivity".
    PlatformUtilAndroid();

    // One static call of the named method; false (with the warning "调用java方法<name>出现异常:<why>")
    // when it failed.
    bool JavaCall(const std::string& javaMethodName, const std::vector<engine::BridgeArg>& args);
    // The typed forms: nothing (after the same warning) when the call failed or answered another type.
    template <engine::BridgeType T>
    std::optional<T> JavaCall(const std::string& javaMethodName, const std::vector<engine::BridgeArg>& args);

    void CopyToClipBoard(const std::string& content) override;
    void RequestIDFA(StringCallback callback) override;
    void LoginAgain(StringCallback callback) override;
    void SDKInit(StringCallback callback) override;
    void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
                StringCallback callback) override;
    void GetCoinConfigList(StringCallback callback) override;
    void GetUserCoinInfo(const std::string& sysCode, StringCallback callback) override;
    void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode, StringCallback callback) override;
    void GenerateCoinSysCode(const std::string& sysCode, StringCallback callback) override;
    void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                      const std::string& coinCount, StringCallback callback) override;
    void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                      const std::string& coinCount, StringCallback callback) override;
    void ReportEvent(const std::string& eventName, const ReportValues& values, StringCallback callback) override;
    void ReportAFEvent(const std::string& eventName, const ReportValues& values) override;
    void ReportUserProfile(const ReportValues& userData, StringCallback callback) override;
    void OpenWithdraw(const std::string& sysCode, StringCallback callback) override;
    void GetLanguagesAndCountry(StringCallback callback) override;
    void OpenRateGuide() override;
    void ShowMediationDebugger() override;
    void InitApplovinMax() override;
    std::int32_t GetVersionCode() override;
    void SendEmail(const std::string& addresses, const std::string& title, const std::string& text) override;
    void Invite(StringCallback callback) override;
    std::optional<std::string> GetAdId() override;
    std::optional<std::string> GetLazadaMacro(const std::string& token, const std::string& eventId) override;
    void OpenLazada(const std::string& deeplink, const std::string& clickUrl) override;
    void OpenGame(const std::string& pkgName, const std::string& clsName, const std::string& oneLinkUrl,
                  StringCallback callback) override;
    void InitOKSpin(const std::string& OkSpinAppKey, const std::vector<std::string>& placementIds) override;
    bool IsOKSpinReady(const std::string& placementId) override;
    void OpenOKSpin(const std::string& placementId) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInstalled(const std::string& packageName) override;
    float GetFirstAdEcpm() override;

private:
    // How an operation's answer is bound and what it gets when the call fails.
    struct Answer {
        bool singleAnswer = true;   // a second answer is ignored (the login, coin calls, reports)
        bool sensitive = false;     // the payload never reaches the log (the login's token and header)
        std::string failure = "0";  // the payload delivered in the next frame when the call fails
    };
    // Binds the callback (the id goes last in `args`), calls, and arranges the failure answer.
    void CallWithCallback(const std::string& javaMethodName, std::vector<engine::BridgeArg> args,
                          StringCallback callback, const Answer& answer);
    void Warn(const std::string& javaMethodName, const std::string& why) const;

    engine::NativeObject currentActivity_;
};

} // namespace sdk
