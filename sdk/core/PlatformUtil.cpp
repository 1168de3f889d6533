/*
 * Holds the one bridge to the device service and the hooks that other layers register for it. A
 * maker is registered while the SDK loads, and the first GetInstance runs it unless SetInstance
 * has already supplied a bridge; later calls return the same object. Two helpers build the JSON
 * that goes to the device, for reports and for the share configuration.
 */
#include "sdk/core/PlatformUtil.h"

#include "engine/text/Json.h"
#include "engine/core/Log.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKExtendsResConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace sdk {
namespace {

std::unique_ptr<PlatformUtil>& Bridge() {
    static std::unique_ptr<PlatformUtil> bridge;
    return bridge;
}

std::function<std::unique_ptr<PlatformUtil>()>& DeviceMaker() {
    static std::function<std::unique_ptr<PlatformUtil>()> make;
    return make;
}

std::function<void()>& RateGuide() {
    static std::function<void()> open;
    return open;
}

// An empty text counts as blank too, because all_of is true for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string ReportValuesJson(const ReportValues& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) object[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
    // Minus one writes a single line without indentation, and false leaves non-ASCII characters as
    // UTF-8 rather than escaping them.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

PlatformUtil* PlatformUtil::GetInstance() {
    auto& bridge = Bridge();
    if (!bridge) {
        // Every program links sdk/bridge, whose device implementation registers itself; without
        // it no call of the SDK could reach the device, and nothing can go on.
        if (!DeviceMaker()) {
            engine::Log::Error("PlatformUtil: no device bridge is registered (sdk/bridge is not linked)");
            std::abort();
        }
        bridge = DeviceMaker()();
    }
    return bridge.get();
}

// Destroys the previous bridge, so pointers obtained earlier from GetInstance must not be used
// afterwards. After null, the next GetInstance runs the registered maker again.
void PlatformUtil::SetInstance(std::unique_ptr<PlatformUtil> bridge) { Bridge() = std::move(bridge); }

void PlatformUtil::RegisterDevice(std::function<std::unique_ptr<PlatformUtil>()> make) { DeviceMaker() = std::move(make); }

void PlatformUtil::RegisterRateGuide(std::function<void()> open) { RateGuide() = std::move(open); }

void PlatformUtil::ShowRateGuide() {
    if (RateGuide()) RateGuide()();
}

std::string PlatformUtil::BuildShareConfig() {
    SDKExtendsResConfig* resources = SDKExtendsResConfig::Instance();
    SDKExtendsShareConfig fallback;
    // This refers to the loaded asset itself, so the values set below stay in it after the call.
    // Both are therefore assigned on every call: without a login the code is cleared, and the text
    // starts again from the default.
    SDKExtendsShareConfig& share = resources ? resources->shareConfig : fallback;
    share.inviteCode = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.inviteCode : std::string();
    const ECountryCode country = LanguagesTool::Ins()->GetCountryCode();
    std::string content = share.ShareContentDefault;
    if (resources) {
        for (const auto& entry : resources->ShareContents)
            if (entry.CountryCode == country && !IsBlank(entry.content)) content = entry.content;
    }
    share.ShareContent = content;
    return engine::json::Serialize(share);
}

} // namespace sdk
