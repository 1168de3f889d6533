#pragma once
#include "sdk/pages/BoxPageModel.h"
#include "sdk/pages/RZSlotConfig.h"

namespace sdk {

// The slot machine's model: opened by its in-game entrance and the demo panel through the box road
// (BoxPageModel). Its awards are drawn here, on the client, at every configuration answer: nine
// symbols with the ids "1" to "9", and the one on which every reel of this visit stops.
class SlotModel : public BoxPageModel<SlotModel> {
public:
    static constexpr int AwardCount = 9;

    SlotModel() { sceneType = SceneType::Slot; }

    RZSlotConfig slotConfig;
    // The id (1 to AwardCount) of the award every reel stops on.
    int awardId = 0;

    bool IsAward() const { return true; }

protected:
    bool PassesGate() override;
};

} // namespace sdk
