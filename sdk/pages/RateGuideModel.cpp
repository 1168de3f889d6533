/*
 * Rules for the rating page: which app versions may see it, which day an open counts towards and
 * which store address it leads to. The functions keep no state; they work from their arguments,
 * the clock and SDKConfig.
 */
#include "sdk/pages/RateGuideModel.h"

#include "engine/core/Clock.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/SDKConfig.h"

#include <algorithm>
#include <string_view>

namespace sdk {
namespace {

std::string_view Trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool PackageNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
}

}  // namespace

void RateGuideModel::OpenRateGuide() { PlatformUtil::GetInstance()->OpenRateGuide(); }

// Pieces are compared as whole text, so with "12, 15" code 15 passes while 1 and 015 do not match.
// A blank limit admits every version, but an empty piece, as after a trailing comma, matches none.
bool RateGuideModel::VersionAllowed(const std::string& versionLimit, std::int32_t versionCode) {
    std::string_view rest = Trimmed(versionLimit);
    if (rest.empty()) return true;
    const std::string version = std::to_string(versionCode);
    while (true) {
        const auto comma = rest.find(',');
        if (Trimmed(rest.substr(0, comma)) == version) return true;
        if (comma == std::string_view::npos) return false;
        rest.remove_prefix(comma + 1);
    }
}

// 5 March 2024 gives 20240305. The year cap keeps the largest result at 1999991231, below the
// 32-bit limit.
std::int32_t RateGuideModel::Today() {
    const engine::DateTime now = engine::Clock::Now();
    // A clock set far out stays within the stored int.
    return std::clamp(now.year, 0, 199999) * 10000 + now.month * 100 + now.day;
}

std::optional<std::string> RateGuideModel::StorePage(const std::string& storeId) {
    // Package names are at most 255 characters long.
    if (storeId.empty() || storeId.size() > 255 || !std::all_of(storeId.begin(), storeId.end(), PackageNameCharacter))
        return std::nullopt;
    const SDKConfig* config = SDKConfig::Instance();
    if (!config || config->storeDetailsUrl.empty()) return std::nullopt;
    const std::string& base = config->storeDetailsUrl;
    // A base address that already has a query gets the id appended with "&", otherwise "?" starts
    // one.
    return base + (base.find('?') == std::string::npos ? "?" : "&") + "id=" + storeId;
}

} // namespace sdk
