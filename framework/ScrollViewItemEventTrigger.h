#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/IComponent.h"

#include <functional>

namespace fw {

// Forwards a click on a list item to onClick with the item's object. It takes clicks only, so the
// scroll view above the item still gets the drags.
class ScrollViewItemEventTrigger : public IComponent, public engine::IPointerClickHandler {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<ScrollViewItemEventTrigger>(*this); }
    std::function<void(engine::GameObject*)> onClick;

    // The object's forwarder, added when missing.
    static ScrollViewItemEventTrigger* Get(engine::GameObject* object);

    void OnPointerClick(engine::PointerEventData& eventData) override;
};

} // namespace fw
