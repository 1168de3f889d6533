#pragma once
#include "sdk/pages/BoxPageModel.h"

namespace sdk {

// The scratch card's model, opened by the board games after their clearing taps, by its in-game
// entrance and by the demo panel, through the box road (BoxPageModel): the switch, the enter-SDK
// rules of "LuckyScratch" and the show pacing. Every card costs a rewarded advert.
class ScratchCardModel : public BoxPageModel<ScratchCardModel> {
public:
    static constexpr const char* FingerGuideKey = "ScratcherFingerGuide";

    ScratchCardModel() { sceneType = SceneType::ScratchCard; }

    bool IsAdPlay() override { return true; }
};

} // namespace sdk
