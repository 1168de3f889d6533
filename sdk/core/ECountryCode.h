#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The player's country as the localisation keeps it; stored under "languages_save_key" by number and
// matched by name in the share texts and the country sheet, so neither may change.
enum class ECountryCode : std::int32_t {
    NONE = 0, RU = 1, PH = 2, KR = 3, MY = 4, BR = 5, JP = 6, TH = 7, AR = 8, MX = 9, CO = 10, ID = 11, VN = 12,
    ZH = 13, EN = 14,
};

// The value's name ("TH"); a number outside the enumeration is named by its decimal digits.
std::string ToString(ECountryCode code);
std::optional<ECountryCode> ParseECountryCode(std::string_view name);

} // namespace sdk
