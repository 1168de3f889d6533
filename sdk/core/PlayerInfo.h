#pragma once
#include "engine/core/Event.h"

namespace sdk {

// Stand-in until the player score store arrives: the score listener and the first synchronisation,
// which returns at once while the balance scene is switched off (as every login leaves it). The
// real score store replaces this class in place with the same names.
class PlayerInfo {
public:
    // Told (coin, bonus) every time the balances change.
    static inline engine::Event<double, double> scoreSyncListener;

    static void InitUserScoreInfo();
};

} // namespace sdk
