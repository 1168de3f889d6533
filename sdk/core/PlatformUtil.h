#pragma once
#include "framework/OrderedDict.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// An answer of the device service: the payload of its native callback message.
using StringCallback = std::function<void(const std::string&)>;
// The text properties of a report, sent to the device service as a JSON object in this order; a
// property without a value goes out as JSON null.
using ReportValues = fw::OrderedDict<std::string, std::optional<std::string>>;
// The properties as that JSON object (bad UTF-8 replaced, never thrown on).
std::string ReportValuesJson(const ReportValues& values);

// The only way from the SDK to its service on the device: 33 operations, in this order of slots.
// The SDK's core owns this interface; its implementations live in sdk/bridge, above the core, and
// the device one registers itself there (PlatformUtilRegistration) as the engine's loaders do.
// Operations with a callback return at once; the answer comes later on the main thread through the
// SDK host object's callback table. A failing call never escapes to the caller: it logs a warning
// and yields the default result, and an operation with a callback then gets its failure answer in
// the next frame, so that no caller waits for ever.
class PlatformUtil {
public:
    virtual ~PlatformUtil() = default;

    // The bridge of the run, made on first use: always the device implementation.
    static PlatformUtil* GetInstance();
    // Replaces the bridge of the run (tests of the stand-alone implementation); null forgets it.
    static void SetInstance(std::unique_ptr<PlatformUtil> bridge);
    // How GetInstance makes the device implementation; registered once, while the SDK loads.
    static void RegisterDevice(std::function<std::unique_ptr<PlatformUtil>()> make);
    // What the rating operation opens: the rating page, which registers it from sdk/pages. Until
    // then the operation does nothing.
    static void RegisterRateGuide(std::function<void()> open);
    static void ShowRateGuide();

    virtual void CopyToClipBoard(const std::string& content) = 0;
    virtual void RequestIDFA(StringCallback callback) = 0;
    virtual void LoginAgain(StringCallback callback) = 0;
    virtual void SDKInit(StringCallback callback) = 0;
    // adType is the AdType number as text ("0", "1", "2"), bannerType the BannerType name.
    virtual void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
                        StringCallback callback) = 0;
    virtual void GetCoinConfigList(StringCallback callback) = 0;
    virtual void GetUserCoinInfo(const std::string& sysCode, StringCallback callback) = 0;
    virtual void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                        StringCallback callback) = 0;
    virtual void GenerateCoinSysCode(const std::string& sysCode, StringCallback callback) = 0;
    virtual void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                              const std::string& coinCount, StringCallback callback) = 0;
    virtual void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                              const std::string& coinCount, StringCallback callback) = 0;
    virtual void ReportEvent(const std::string& eventName, const ReportValues& values, StringCallback callback) = 0;
    virtual void ReportAFEvent(const std::string& eventName, const ReportValues& values) = 0;
    virtual void ReportUserProfile(const ReportValues& userData, StringCallback callback) = 0;
    virtual void OpenWithdraw(const std::string& sysCode, StringCallback callback) = 0;
    virtual void GetLanguagesAndCountry(StringCallback callback) = 0;
    virtual void OpenRateGuide() = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void InitApplovinMax() = 0;
    virtual std::int32_t GetVersionCode() = 0;
    virtual void SendEmail(const std::string& addresses, const std::string& title, const std::string& text) = 0;
    virtual void Invite(StringCallback callback) = 0;
    // The empty text for the all-zero id; nothing when the call failed.
    virtual std::optional<std::string> GetAdId() = 0;
    virtual std::optional<std::string> GetLazadaMacro(const std::string& token, const std::string& eventId) = 0;
    virtual void OpenLazada(const std::string& deeplink, const std::string& clickUrl) = 0;
    virtual void OpenGame(const std::string& pkgName, const std::string& clsName, const std::string& oneLinkUrl,
                          StringCallback callback) = 0;
    virtual void InitOKSpin(const std::string& OkSpinAppKey, const std::vector<std::string>& placementIds) = 0;
    virtual bool IsOKSpinReady(const std::string& placementId) = 0;
    virtual void OpenOKSpin(const std::string& placementId) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInstalled(const std::string& packageName) = 0;
    virtual float GetFirstAdEcpm() = 0;

    // The share configuration that Invite sends: the account's invitation code and the last
    // non-blank share text for the current country, else the default text. Shared by both
    // implementations; works without a login (empty code) and without the asset (empty texts).
    static std::string BuildShareConfig();

    // The all-zero advertising id, which means the player opted out.
    static constexpr const char* ZeroAdId = "00000000-0000-0000-0000-000000000000";
};

// A static object of this type registers the device implementation while the SDK loads.
struct PlatformUtilRegistration {
    explicit PlatformUtilRegistration(std::function<std::unique_ptr<PlatformUtil>()> make) {
        PlatformUtil::RegisterDevice(std::move(make));
    }
};

} // namespace sdk
