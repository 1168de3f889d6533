#pragma once
#include "engine/core/Callback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

#include <functional>

namespace fw {

// Forwards the pointer-down, pointer-up and click events of its object to three callbacks. The
// input hooks keep an object's click handler here, so a new handler replaces the old one.
class PointItemEventTrigger : public engine::Behaviour,
                              public engine::IPointerUpHandler,
                              public engine::IPointerDownHandler,
                              public engine::IPointerClickHandler {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<PointItemEventTrigger>(*this); }
    std::function<void()> onUp;
    std::function<void()> onDown;
    std::function<void()> onClick;

    // The object's trigger, added when it has none; null for no object.
    static PointItemEventTrigger* Get(engine::GameObject* go);

    void OnPointerUp(engine::PointerEventData&) override { engine::InvokeCallback(onUp); }
    void OnPointerDown(engine::PointerEventData&) override { engine::InvokeCallback(onDown); }
    void OnPointerClick(engine::PointerEventData&) override { engine::InvokeCallback(onClick); }
};

} // namespace fw
