#pragma once
#include "framework/IComponent.h"

namespace fw {

// Keeps its angle on screen while its parent turns: every frame its local rotation undoes the
// parent's local z rotation.
class KeepAngle : public IComponent {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<KeepAngle>(*this); }
protected:
    void Update() override;
};

} // namespace fw
