#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/IComponent.h"

#include <functional>

namespace fw {

// Forwards the drags of an item to callbacks with the item's object and the pointer. Having it
// makes the item the drag handler: a scroll view above no longer gets drags that start on it.
class DragUpItemEventTrigger : public IComponent, public engine::IBeginDragHandler, public engine::IDragHandler,
                               public engine::IEndDragHandler {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<DragUpItemEventTrigger>(*this); }
    using DragCallback = std::function<void(engine::GameObject*, engine::PointerEventData&)>;
    DragCallback onDragBegin;
    DragCallback onDrag;
    DragCallback onDragEnd;

    // The object's forwarder, added when missing.
    static DragUpItemEventTrigger* Get(engine::GameObject* object);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};

} // namespace fw
