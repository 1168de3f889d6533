#pragma once
#include "engine/bridge/BridgeValue.h"
#include "sdk/core/DaziHelper.h"

#include <string>
#include <vector>

namespace sdk {

// The device implementation of the host-app bridge: each operation is one static call of the host
// service's method through the engine's native bridge. The class and method names are the host's
// interface; never rename them.
class DaziHelperAndroid : public DaziHelper {
public:
    static constexpr const char* ServiceClassName = "minigames.host.HostAppService";

    // Reads the current activity once, from the engine's activity class.
    DaziHelperAndroid();

    // One static call; false (with the warning "调用java方法<name>出现异常:<why>") when it failed.
    bool JavaCall(const std::string& javaMethodName, const std::vector<engine::BridgeArg>& args);
    // The typed forms: the failure text (after the same warning) when the call failed.
    template <engine::BridgeType T>
    engine::Result<T> JavaCall(const std::string& javaMethodName, const std::vector<engine::BridgeArg>& args);

    void BackToApp() override;
    void SetDiamond(double coin) override;
    void SetBonus(double bonus) override;
    engine::Result<double> GetDiamond() override;
    engine::Result<double> GetBonus() override;
    engine::Result<double> GetCustomCoin() override;
    void SetCustomCoin(double coin) override;
    engine::Result<double> GetCustomCoinShowRate() override;
    engine::Result<std::int32_t> GetGameIndex() override;
    void SDKGameLevel(std::int32_t gameIndex) override;
    engine::Result<std::int64_t> GetCurrentTimeStamp() override;
    void OpenPointsMallView() override;
    void OpenInviteView() override;
    void OpenBonusView() override;

private:
    engine::NativeObject currentActivity_;
};

} // namespace sdk
