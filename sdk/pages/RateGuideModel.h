#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sdk {

// The rating guide's entry and rules. The games ask for the guide through the device bridge, which
// opens `JQRateView` (the page and its checks); the rules that page applies live here.
class RateGuideModel {
public:
    // Stored ints: 1 once the player confirmed a rating (default -1); today's and all opens; the
    // local date (yyyymmdd) on which today's count began.
    static constexpr const char* RatedKey = "jq_rated";
    static constexpr const char* DayCountKey = "jq_rate_open_count";
    static constexpr const char* TotalCountKey = "jq_rate_open_total_count";
    static constexpr const char* LastDayKey = "jq_last_open_rate_day";

    static void OpenRateGuide();

    // True when `versionLimit` is empty or one of its comma-separated pieces, trimmed, is the version
    // code in decimal.
    static bool VersionAllowed(const std::string& versionLimit, std::int32_t versionCode);
    // The device's local date as yyyymmdd: the whole date, so the same day of another year is
    // another day.
    static std::int32_t Today();
    // The store's details page of the app `storeId` under the configured details address, or none
    // when the id is empty or holds anything but a package name's letters, digits, "." and "_" (it
    // comes from the server and goes into an address), or when no details address is configured.
    static std::optional<std::string> StorePage(const std::string& storeId);
};

} // namespace sdk
