#pragma once
#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace sdk {

// The bridge to the host app's service: balances, the game to show, the custom coin's show rate,
// the server time, passed levels, the host's own pages and the return to the host. The SDK's core
// owns this interface; its implementations live in sdk/bridge. All calls are
// synchronous. A getter whose call fails answers a failure, never a made-up 0: a caller that stores
// what it gets must not write 0 over the player's balance (`value_or(0)` where 0 is harmless).
class DaziHelper {
public:
    virtual ~DaziHelper() = default;

    // The bridge of the run, made on first use: always the device implementation.
    static DaziHelper* GetInstance();
    // Replaces the bridge of the run (tests of the stand-alone implementation); null forgets it.
    static void SetInstance(std::unique_ptr<DaziHelper> bridge);
    // How GetInstance makes the device implementation (sdk/bridge, above the core, registers it
    // with a DaziHelperRegistration while the SDK loads).
    static void RegisterDevice(std::function<std::unique_ptr<DaziHelper>()> make);

    virtual void BackToApp() = 0;
    virtual void SetDiamond(double coin) = 0;
    virtual void SetBonus(double bonus) = 0;
    virtual engine::Result<double> GetDiamond() = 0;
    virtual engine::Result<double> GetBonus() = 0;
    virtual engine::Result<double> GetCustomCoin() = 0;
    virtual void SetCustomCoin(double coin) = 0;
    virtual engine::Result<double> GetCustomCoinShowRate() = 0;
    // 0 cash rain, 1 crazy bomb, 2 pop star.
    virtual engine::Result<std::int32_t> GetGameIndex() = 0;
    virtual void SDKGameLevel(std::int32_t gameIndex) = 0;
    // Milliseconds since 1970.
    virtual engine::Result<std::int64_t> GetCurrentTimeStamp() = 0;
    virtual void OpenPointsMallView() = 0;
    virtual void OpenInviteView() = 0;
    virtual void OpenBonusView() = 0;
};

// A static object of this type registers the device implementation while the SDK loads.
struct DaziHelperRegistration {
    explicit DaziHelperRegistration(std::function<std::unique_ptr<DaziHelper>()> make) {
        DaziHelper::RegisterDevice(std::move(make));
    }
};

} // namespace sdk
