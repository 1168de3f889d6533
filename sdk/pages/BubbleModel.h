#pragma once
#include "engine/math/Vector3.h"
#include "sdk/pages/BoxPageModel.h"

#include <memory>
#include <optional>

namespace sdk {

// The bubble box's model: the games ask it to show the box over the board after a count of taps;
// the box road (BoxPageModel) decides whether it opens now.
class BubbleModel : public BoxPageModel<BubbleModel> {
public:
    BubbleModel() { sceneType = SceneType::BubbleBox; }

    using BoxPageModel<BubbleModel>::Show;
    // Shows the box at a point of the games' world; a refused show leaves `showPos` as it was.
    void Show(engine::Vector3 pos, std::shared_ptr<SDKViewLifeListener> listener) {
        pendingPos_ = pos;
        Show(std::move(listener));
    }
    // Destroys the box when it is open (a guide step starts, the player goes home).
    void Remove() { DestroyView(); }

    // Where the bubble is placed; a show without a point places it at zero.
    engine::Vector3 showPos{};

protected:
    void KeepShowData() override {
        showPos = pendingPos_.value_or(engine::Vector3{});
        pendingPos_.reset();
    }
    void DropShowData() override { pendingPos_.reset(); }

private:
    std::optional<engine::Vector3> pendingPos_;
};

} // namespace sdk
