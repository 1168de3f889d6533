#pragma once
#include "engine/core/DateTime.h"
#include "sdk/core/PlatformUtil.h"

#include <memory>

namespace sdk {

// The stand-alone bridge for running without the device service: fixed advert callbacks (two
// rewarded adverts at least 18 seconds apart), coin calls sent straight to the coin service, logs
// for the rest. Never chosen by GetInstance; tests and tools install it with SetInstance.
class PlatformUtilDefault : public PlatformUtil {
public:
    static inline bool IsNewUser = false;
    static constexpr float RewardedAdSpacing = 18.0f;

    // When the last rewarded advert finished; the earliest time before the first.
    engine::DateTime lastShowAdTime = engine::DateTime::FromCivil(1, 1, 1);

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

    // The last text given to CopyToClipBoard: the engine has no system clipboard yet.
    const std::string& Clipboard() const { return clipboard_; }

private:
    // POST to the coin service; the answer's `member` of `data` (the whole `data` when empty) as "1|json".
    void CoinCall(const std::string& path, const std::string& body, const std::string& member, StringCallback callback);
    void FinishAd(bool rewarded, const StringCallback& callback);
    std::string clipboard_;
    // A delayed advert skips its answer when the bridge it belongs to was replaced meanwhile.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace sdk
