#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "sdk/pages/RZAward.h"

#include <memory>

namespace engine {
class Image;
class Text;
class Transform;
}

namespace sdk {

// One sector of the turntable: a radial fill of its share of the circle, turned to its place, with
// the award's icon and amount in its middle. Even and odd sectors alternate their colours.
class JQTurntableItem : public engine::Behaviour {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<JQTurntableItem>(*this); }
    void RemapReferences(const engine::CopyMap& map) override;

    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Transform> containerTrans;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> awardText;
    int index = 0;
    RZAward data;
    engine::Color rewardColor;
    engine::Color xColor;
    engine::Color xTextColor{1, 0.92f, 0.016f, 1};
    engine::Color yColor;
    engine::Color yTextColor = engine::Color::white();

    JQTurntableItem();

    // Lays the sector `index` of `angle` degrees with its award.
    void Layout(float angle, int index, const RZAward& itemInfo);
    // The highlight of the won sector: its background flashes the reward colour and fades back.
    void AwardEffect();
    // The sector's own background colour.
    engine::Color OwnColor() const { return index % 2 == 1 ? yColor : xColor; }
};

} // namespace sdk
