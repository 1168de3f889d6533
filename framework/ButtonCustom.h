#pragma once
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"

namespace fw {

// A button that shrinks to pressScale while pressed (when isOpenClickScale is set) and grows back
// to its normal size on release, each in scaleDuration; the button's own press handling runs first.
class ButtonCustom : public engine::Button {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<ButtonCustom>(*this); }
    bool isOpenClickScale = false;
    engine::Vector3 pressScale{0.8f, 0.8f, 0.8f};
    float scaleDuration = 0.2f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

} // namespace fw
