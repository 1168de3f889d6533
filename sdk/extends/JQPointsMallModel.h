#pragma once
#include "sdk/core/PlayerInfo.h"

namespace sdk {

// Stand-in until the points mall arrives: the player's game level that the malls' level tasks are
// held against, which the board games report at every level passed. The real mall model replaces
// this header in place.
class JQPointsMallModel {
public:
    static void SetGameLevel(int level) { PlayerInfo::SetGameLevel(level); }
};

} // namespace sdk
