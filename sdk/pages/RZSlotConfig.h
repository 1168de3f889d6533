#pragma once
#include "sdk/pages/RZAward.h"

#include <vector>

namespace sdk {

// The slot machine's symbols: one award per symbol, in the order of the reels' sprites.
struct RZSlotConfig {
    std::vector<RZAward> awards;

    template <class V> void Json(V& v) { v("awards", awards); }
};

} // namespace sdk
