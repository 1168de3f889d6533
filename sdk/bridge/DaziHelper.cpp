/*
 * Holds one shared host bridge and makes the Android one at the first request if none was set.
 */
#include "sdk/bridge/DaziHelper.h"

#include "sdk/bridge/DaziHelperAndroid.h"

namespace sdk {
namespace {

std::unique_ptr<DaziHelper>& Bridge() {
    static std::unique_ptr<DaziHelper> bridge;
    return bridge;
}

}  // namespace

DaziHelper* DaziHelper::GetInstance() {
    auto& bridge = Bridge();
    if (!bridge) bridge = std::make_unique<DaziHelperAndroid>();
    return bridge.get();
}

// Destroys the former bridge, so pointers taken from GetInstance earlier must not be used
// afterwards.
void DaziHelper::SetInstance(std::unique_ptr<DaziHelper> bridge) { Bridge() = std::move(bridge); }

} // namespace sdk
