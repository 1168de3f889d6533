/*
 * Keeps the one host bridge and the function that makes it, creating the bridge on the first
 * GetInstance call. A maker must be registered or a bridge set before that, otherwise the run
 * aborts.
 */
#include "sdk/core/DaziHelper.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <functional>

namespace sdk {
namespace {

std::unique_ptr<DaziHelper>& Bridge() {
    static std::unique_ptr<DaziHelper> bridge;
    return bridge;
}

// A function-local static exists from its first use, so registrations from static objects
// elsewhere work in any initialisation order.
std::function<std::unique_ptr<DaziHelper>()>& HostMaker() {
    static std::function<std::unique_ptr<DaziHelper>()> make;
    return make;
}

}  // namespace

DaziHelper* DaziHelper::GetInstance() {
    auto& bridge = Bridge();
    if (!bridge) {
        // As PlatformUtil: the host app's bridge registers itself from sdk/bridge.
        if (!HostMaker()) {
            engine::Log::Error("DaziHelper: no host app bridge is registered (sdk/bridge is not linked)");
            std::abort();
        }
        bridge = HostMaker()();
    }
    return bridge.get();
}

void DaziHelper::SetInstance(std::unique_ptr<DaziHelper> bridge) { Bridge() = std::move(bridge); }

void DaziHelper::RegisterDevice(std::function<std::unique_ptr<DaziHelper>()> make) { HostMaker() = std::move(make); }

} // namespace sdk
