/*
 * Keeps the shared device bridge, creating the Android one on first use, and builds the JSON texts
 * for reports and sharing that the bridge sends.
 */
#include "sdk/bridge/PlatformUtil.h"

#include "engine/text/Json.h"
#include "sdk/bridge/PlatformUtilAndroid.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKExtendsResConfig.h"

#include <algorithm>
#include <cctype>

namespace sdk {
namespace {

std::unique_ptr<PlatformUtil>& Bridge() {
    static std::unique_ptr<PlatformUtil> bridge;
    return bridge;
}

bool IsBlank(const std::string& text) {
    // Empty text counts as blank, since all_of is true for an empty range. The cast is needed
    // because isspace is undefined for negative char values.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string ReportValuesJson(const ReportValues& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // A key without a value is kept as null, and the keys stay in the order of the input.
    for (const auto& [key, value] : values) object[key] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
    // Invalid UTF-8 is replaced instead of making dump throw.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

PlatformUtil* PlatformUtil::GetInstance() {
    auto& bridge = Bridge();
    if (!bridge) bridge = std::make_unique<PlatformUtilAndroid>();
    return bridge.get();
}

void PlatformUtil::SetInstance(std::unique_ptr<PlatformUtil> bridge) { Bridge() = std::move(bridge); }

std::string PlatformUtil::BuildShareConfig() {
    SDKExtendsResConfig* resources = SDKExtendsResConfig::Instance();
    SDKExtendsShareConfig fallback;
    // This is a reference, so the invite code and content below are written into the shared
    // configuration itself.
    SDKExtendsShareConfig& share = resources ? resources->shareConfig : fallback;
    share.inviteCode = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.inviteCode : std::string();
    const ECountryCode country = LanguagesTool::Ins()->GetCountryCode();
    std::string content = share.ShareContentDefault;
    if (resources) {
        // The loop does not stop at a match: of two filled entries for the country the later one
        // wins.
        for (const auto& entry : resources->ShareContents)
            if (entry.CountryCode == country && !IsBlank(entry.content)) content = entry.content;
    }
    share.ShareContent = content;
    return engine::json::Serialize(share);
}

} // namespace sdk
