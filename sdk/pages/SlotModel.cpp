/*
 * Builds the nine awards and draws the winning id in one step; this gate never refuses the page.
 */
#include "sdk/pages/SlotModel.h"

#include "engine/math/Random.h"

#include <string>

namespace sdk {

bool SlotModel::PassesGate() {
    RZSlotConfig config;
    for (int id = 1; id <= AwardCount; ++id) {
        RZAward award;
        award.id = std::to_string(id);
        config.awards.push_back(std::move(award));
    }
    slotConfig = std::move(config);
    // Range leaves out its upper bound, so 10 is passed to reach 9.
    awardId = engine::Random::Range(1, static_cast<int>(slotConfig.awards.size()) + 1);
    return true;
}

} // namespace sdk
