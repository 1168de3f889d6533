#pragma once
#include "engine/core/Log.h"
#include "sdk/pages/BoxPageModel.h"

#include <memory>
#include <utility>

namespace sdk {

// The offline box's model: opened at a game's start, on a return to the game and by the login,
// through the box road (BoxPageModel), and only when the player has been away for at least the
// scene's lock interval.
class OfflineBoxModel : public BoxPageModel<OfflineBoxModel> {
public:
    OfflineBoxModel() { sceneType = SceneType::OfflineBox; }

    // The login's automatic show: the same as Show.
    void AutoShow(std::shared_ptr<SDKViewLifeListener> target) {
        engine::Log::Info("OfflineBoxModel.AutoShow");
        Show(std::move(target));
    }

    // Seconds the player was last away: from the last focus loss to the focus gain (or start of a
    // run) that followed it, or to now while none has followed it yet. A device that never stored
    // a focus loss stores now as one and answers 0; never negative.
    static double GetOfflineTime();

protected:
    bool PassesGate() override;
};

} // namespace sdk
