#pragma once
#include "engine/math/Color.h"
#include "framework/IComponent.h"

#include <cstdint>

namespace fw {

// A thick outline: when it starts it adds two outline effects, both in OutlineColor at a third of
// OutlineWidth (whole units), so the outline is drawn twice over.
class OutlineEx : public IComponent {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<OutlineEx>(*this); }
    engine::Color OutlineColor = engine::Color::white();
    std::int32_t OutlineWidth = 0;

protected:
    void Start() override;
};

} // namespace fw
