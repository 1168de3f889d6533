/*
 * Converts country codes to their names and back through one table.
 */
#include "sdk/core/ECountryCode.h"

#include "sdk/core/EnumNames.h"

namespace sdk {
namespace {

// The position is the enum number, as in names[7] "TH" for TH = 7, so both lists must change
// together.
constexpr std::string_view names[] = {"NONE", "RU", "PH", "KR", "MY", "BR", "JP", "TH",
                                      "AR",   "MX", "CO", "ID", "VN", "ZH", "EN"};

}  // namespace

std::string ToString(ECountryCode code) { return detail::EnumName(code, names); }
std::optional<ECountryCode> ParseECountryCode(std::string_view name) {
    return detail::EnumFromName<ECountryCode>(name, names);
}

} // namespace sdk
