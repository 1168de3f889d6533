#pragma once
#include "engine/math/Vector3.h"
#include "sdk/pages/StandInPageModel.h"

#include <memory>

namespace sdk {

// Stand-in until the reward pages arrive: the bubble box's model with its scene type, so that the
// login's daily reset reaches its counter, and the calls the games make. Every show is refused as a
// page that cannot open would refuse it. The real reward pages replace this header in place.
class BubbleModel : public StandInPageModel<BubbleModel> {
public:
    BubbleModel() { sceneType = SceneType::BubbleBox; }

    using StandInPageModel<BubbleModel>::Show;
    // Shows the box at a position of the games' world; the listener hears the page's life.
    void Show(engine::Vector3 pos, std::shared_ptr<SDKViewLifeListener> listener) {
        showPos = pos;
        Show(std::move(listener));
    }
    // Destroys the box when it is open.
    void Remove() { DestroyView(); }

    engine::Vector3 showPos{};
};

} // namespace sdk
