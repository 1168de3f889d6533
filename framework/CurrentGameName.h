#pragma once
#include <string>

namespace fw {

// The running game's name, which is also the resource folder of its views, sounds and object
// templates: "CashRain", "CrazyBomb" or "PopStar". The app shell sets it before it loads the game's
// scene; the view stack and the sound table only read it. Main thread only.
inline std::string CurrentGameName;

} // namespace fw
