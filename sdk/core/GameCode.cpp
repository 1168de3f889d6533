/*
 * Names a game code by using its value as an index, so the table follows the enumeration's order:
 * 4 gives "Slot", 11 gives "11".
 */
#include "sdk/core/GameCode.h"

#include "sdk/core/EnumNames.h"

namespace sdk {
namespace {

constexpr std::string_view names[] = {
    "None", "Checkin", "LuckyWheel", "LuckyScratch", "Slot", "Openbox__offline", "Openbox__bubble",
    "Openbox__popup", "Openbox__float", "Balance", "Achievement",
};

}  // namespace

std::string ToString(GameCode code) { return detail::EnumName(code, names); }

} // namespace sdk
