#pragma once
#include "sdk/core/DaziHelper.h"

namespace sdk {

// The stand-alone host-app bridge for running without a host: fixed answers, setters do nothing.
class DaziHelperDefault : public DaziHelper {
public:
    void BackToApp() override {}
    void SetDiamond(double) override {}
    void SetBonus(double) override {}
    engine::Result<double> GetDiamond() override { return 0.0; }
    engine::Result<double> GetBonus() override { return 0.0; }
    engine::Result<double> GetCustomCoin() override { return 0.0; }
    void SetCustomCoin(double) override {}
    engine::Result<double> GetCustomCoinShowRate() override { return 10000.0; }
    engine::Result<std::int32_t> GetGameIndex() override { return 2; }
    void SDKGameLevel(std::int32_t) override {}
    // The login's server time stamp; a failure before the login.
    engine::Result<std::int64_t> GetCurrentTimeStamp() override;
    void OpenPointsMallView() override {}
    void OpenInviteView() override {}
    void OpenBonusView() override {}
};

} // namespace sdk
