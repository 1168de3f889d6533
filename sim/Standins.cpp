/*
 * Loads the optional device script, then sets up the device service and the host app from it,
 * stopping at the first step that fails. The script's cash rain event goes to the servers' account
 * first; the country follows once the device service has settled which one its profile carries.
 * Last, the host's return is wired to quit the program or to load a scene.
 */
#include "sim/Standins.h"

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/core/SceneManager.h"
#include "sim/DeviceScript.h"
#include "sim/servers/CashRainRoutes.h"
#include "sim/servers/Servers.h"
#include "sim/device/SdkDeviceService.h"
#include "sim/host/HostAppService.h"

namespace sim {

engine::Result<std::monostate> Standins::Install(const StandinOptions& options) {
    DeviceScript script;
    if (!options.deviceScript.empty()) {
        auto loaded = DeviceScript::Load(options.deviceScript);
        if (!loaded) return engine::Fail(loaded.error());
        script = std::move(*loaded);
    }
    if (script.moneyRain) CashRainRoutes::SetEvent(Servers::GetAccount(), *script.moneyRain);
    auto device = SdkDeviceService::Install(script, options.country);
    if (!device) return engine::Fail(device.error());
    // The servers' account lives in the login's country: its payout records are in its currency.
    if (auto country = (*device)->Profile().find("countryCode");
        country != (*device)->Profile().end() && country->is_string())
        Servers::GetAccount().With([&](Account::Data& data) { data.countryCode = country->get<std::string>(); });
    auto host = HostAppService::Install(script, options.gameIndex);
    if (!host) return engine::Fail(host.error());

    if (options.backToApp == BackToAppAction::Quit) {
        (*host)->onBackToApp = [] {
            engine::Log::Info("[host] back to the host app: the program ends");
            engine::Application::Quit();
        };
    } else {
        (*host)->onBackToApp = [scene = options.chooserScene] {
            engine::Log::Info("[host] back to the host app: the game chooser");
            engine::SceneManager::LoadScene(scene);
        };
    }
    return std::monostate{};
}

} // namespace sim
