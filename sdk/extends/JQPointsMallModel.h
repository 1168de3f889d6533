#pragma once
#include "sdk/core/PlayerInfo.h"
#include "sdk/pages/withdraw/JQWithdrawInfo.h"

#include <optional>

namespace sdk {

// Stand-in until the points mall arrives: the player's game level that the malls' level tasks are
// held against, which the board games report at every level passed, and the new-user envelope the
// card pages clear once it is paid. The real mall model replaces this header in place.
class JQPointsMallModel {
public:
    static JQPointsMallModel* Instance() {
        static JQPointsMallModel model;
        return &model;
    }
    static void SetGameLevel(int level) { PlayerInfo::SetGameLevel(level); }

    std::optional<JQNewUserAmount> newUserAmount;
};

} // namespace sdk
