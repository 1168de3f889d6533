#pragma once
#include "engine/math/Vector3.h"
#include "sdk/pages/BoxPageModel.h"

#include <memory>
#include <optional>
#include <vector>

namespace sdk {

// The float box's model: the games ask it to show the box flying over the board after a count of
// taps; the box road (BoxPageModel) decides whether it opens now.
class FloatModel : public BoxPageModel<FloatModel> {
public:
    FloatModel() { sceneType = SceneType::FloatBox; }

    using BoxPageModel<FloatModel>::Show;
    // Shows the box along the given flight path; a refused show leaves `paths` as it was.
    void Show(std::vector<engine::Vector3> points, std::shared_ptr<SDKViewLifeListener> listener) {
        pendingPaths_ = std::move(points);
        Show(std::move(listener));
    }
    // Destroys the box when it is open (a guide step starts, the player goes home).
    void Remove() { DestroyView(); }

    // The flight path of the box now showing; none: the page's own default path. The page offsets
    // a copy of it, never these points.
    std::optional<std::vector<engine::Vector3>> paths;

protected:
    void KeepShowData() override {
        paths = std::move(pendingPaths_);
        pendingPaths_.reset();
    }
    void DropShowData() override { pendingPaths_.reset(); }

private:
    std::optional<std::vector<engine::Vector3>> pendingPaths_;
};

} // namespace sdk
