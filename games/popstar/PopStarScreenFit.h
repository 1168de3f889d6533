#pragma once
#include "engine/core/Behaviour.h"

#include <memory>

namespace games {

// Keeps the whole 720 x 1280 reference of a pop-star view on the screen: its canvas scaler takes
// the smaller of the width and height ratios. A phone of the reference shape or narrower scales by
// width as before; a wider screen (4:3 tablets, whatever their density) scales by height, so the
// top bar and the grid's bottom row stay visible. The view stack sets its own match each time it
// opens a view, so this is applied again right after, through the view's add delegate.
class PopStarScreenFit : public engine::Behaviour {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<PopStarScreenFit>(*this); }

protected:
    void Awake() override;
    void Start() override { Fit(); }

private:
    void Fit();
};

} // namespace games
