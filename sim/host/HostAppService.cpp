/*
 * Builds a host app service from layered start values and exposes it to the native bridge as a set
 * of named methods. Install fills a new object from the profile asset and then from the script,
 * puts it in the single slot behind Installed(), and only then registers the methods. Each bridge
 * call goes through one shared wrapper, which finds the service, records the call, applies the
 * scripted throws and runs the method's own body. The bodies read and write the service's public
 * fields, so whoever holds the service sees a call's effect directly.
 */
#include "sim/host/HostAppService.h"

#include "engine/bridge/NativeBridge.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Json.h"
#include "sdk/bridge/DaziHelperAndroid.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace sim {
namespace {

using engine::BridgeArg;
using engine::BridgeArgAt;
using engine::BridgeValue;

constexpr const char* ProfilePath = "sim/HostProfile";

// One slot for the whole program, created on first use. It holds a share of the ownership, and the
// pointer returned by Install holds another, so clearing the slot does not by itself destroy the
// service.
std::shared_ptr<HostAppService>& Installed() {
    static std::shared_ptr<HostAppService> service;
    return service;
}

}  // namespace

engine::Result<std::shared_ptr<HostAppService>> HostAppService::Install(const DeviceScript& script,
                                                                        std::optional<int> gameIndex) {
    auto service = std::make_shared<HostAppService>();
    // A profile that does not load is no error: the field initialisers stay as the start values.
    if (auto asset = engine::Resources::Load<engine::TextAsset>(ProfilePath)) {
        auto parsed = engine::json::ParseValue(asset->Text());
        // Text that fails to parse becomes a JSON null, so the object check below reports it
        // together with well-formed JSON of another kind.
        nlohmann::json profile = parsed ? std::move(*parsed) : nlohmann::json();
        if (!profile.is_object()) return engine::Fail(std::string(ProfilePath) + ": not a JSON object");
        try {
            // Each key is optional and falls back to the field's present value. A key holding the
            // wrong type, such as a string or null for a number, throws and ends in the catch
            // below, before the slot is touched, so the previously installed service stays.
            service->diamond = profile.value("diamond", service->diamond);
            service->bonus = profile.value("bonus", service->bonus);
            service->customCoin = profile.value("customCoin", service->customCoin);
            service->customCoinShowRate = profile.value("customCoinShowRate", service->customCoinShowRate);
            service->gameIndex = profile.value("gameIndex", service->gameIndex);
        } catch (const nlohmann::json::exception& e) {
            return engine::Fail(std::string(ProfilePath) + ": " + e.what());
        }
    }
    // Later layers win, so this order matters: with gameIndex 3 in the profile, 5 in the script
    // and 7 as the argument, the service starts with 7.
    if (script.diamond) service->diamond = *script.diamond;
    if (script.bonus) service->bonus = *script.bonus;
    if (script.customCoin) service->customCoin = *script.customCoin;
    if (script.showRate) service->customCoinShowRate = *script.showRate;
    if (script.gameIndex) service->gameIndex = *script.gameIndex;
    if (gameIndex) service->gameIndex = *gameIndex;
    service->throws_ = script.hostThrows;
    service->serverSkewSeconds = script.serverSkewSeconds;
    // The slot must be filled before Register runs, because Register takes its weak pointer from
    // there.
    Installed() = service;
    service->Register();
    return service;
}

HostAppService* HostAppService::Current() { return Installed().get(); }

void HostAppService::ResetForTests() { Installed().reset(); }

void HostAppService::Register() {
    // The registered methods hold only a weak pointer, so they do not keep the service alive. A
    // call after the last owner has let go throws instead of touching a dead object.
    std::weak_ptr<HostAppService> weak = Installed();
    engine::NativeClass host;
    auto add = [&](std::string name, std::function<BridgeValue(HostAppService&, const std::vector<BridgeArg>&)> body) {
        host.AddMethod(name, [weak, name, body](const std::vector<BridgeArg>& args) -> BridgeValue {
            auto service = weak.lock();
            if (!service) throw std::runtime_error("the host app is gone");
            // Recorded before the scripted throw, so a call that is made to fail still appears in
            // calls.
            service->calls.push_back(name);
            engine::Log::Info("[host] " + name);
            if (service->throws_.contains(name)) throw std::runtime_error("the device script makes " + name + " throw");
            return body(*service, args);
        });
    };
    add("backToApp", [](HostAppService& s, const std::vector<BridgeArg>&) {
        ++s.backToAppCount;
        if (s.onBackToApp) s.onBackToApp();
        return BridgeValue{};
    });
    add("setDiamond", [](HostAppService& s, const std::vector<BridgeArg>& a) { s.diamond = BridgeArgAt<double>(a, 0); return BridgeValue{}; });
    add("setBonus", [](HostAppService& s, const std::vector<BridgeArg>& a) { s.bonus = BridgeArgAt<double>(a, 0); return BridgeValue{}; });
    add("getDiamond", [](HostAppService& s, const std::vector<BridgeArg>&) { return BridgeValue{s.diamond}; });
    add("getBonus", [](HostAppService& s, const std::vector<BridgeArg>&) { return BridgeValue{s.bonus}; });
    add("getCustomCoin", [](HostAppService& s, const std::vector<BridgeArg>&) { return BridgeValue{s.customCoin}; });
    add("setCustomCoin", [](HostAppService& s, const std::vector<BridgeArg>& a) { s.customCoin = BridgeArgAt<double>(a, 0); return BridgeValue{}; });
    add("getCustomCoinShowRate", [](HostAppService& s, const std::vector<BridgeArg>&) { return BridgeValue{s.customCoinShowRate}; });
    add("getGameIndex", [](HostAppService& s, const std::vector<BridgeArg>&) { return BridgeValue{s.gameIndex}; });
    add("sdkGameLevel", [](HostAppService& s, const std::vector<BridgeArg>& a) {
        s.passedLevels.push_back(BridgeArgAt<std::int32_t>(a, 0));
        return BridgeValue{};
    });
    // The server's clock, which is never quite the device's: the SDK must keep its own network time.
    add("getCurrentTimeStamp", [](HostAppService& s, const std::vector<BridgeArg>&) {
        // The skew is in seconds and the clock in milliseconds: a skew of 90.5 adds 90500, and a
        // negative one puts the server behind the device.
        return BridgeValue{engine::Clock::UtcNowMilliseconds() + static_cast<std::int64_t>(s.serverSkewSeconds * 1000)};
    });
    for (const auto& [method, page] : {std::pair{"openPointsMallView", "points-mall"}, std::pair{"openInviteView", "invite"},
                                       std::pair{"openBonusView", "bonus"}}) {
        // Copied into a string that the lambda captures by value, since the method runs long after
        // this loop has ended.
        const std::string pageName = page;
        add(method, [pageName](HostAppService& s, const std::vector<BridgeArg>& a) {
            BridgeArgAt<engine::NativeObject>(a, 0);
            s.pagesOpened.push_back(pageName);
            return BridgeValue{};
        });
    }
    engine::NativeBridge::RegisterClass(sdk::DaziHelperAndroid::ServiceClassName, std::move(host));
}

} // namespace sim
