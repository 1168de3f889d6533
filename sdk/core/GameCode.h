#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// The server's names of the reward scenes: requests send the name as "gameCode" and the scene
// configuration is keyed by it, so the names (double underscores included) are a wire format.
enum class GameCode : std::int32_t {
    None = 0, Checkin = 1, LuckyWheel = 2, LuckyScratch = 3, Slot = 4, Openbox__offline = 5, Openbox__bubble = 6,
    Openbox__popup = 7, Openbox__float = 8, Balance = 9, Achievement = 10,
};

// The code's name; a number outside the enumeration is named by its decimal digits.
std::string ToString(GameCode code);

} // namespace sdk
