#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

#include <functional>

namespace fw {

// Forwards its object's pointer, drag and selection events to callbacks that take the object (and
// the pointer data where there is one), while isEnabled is set. Get gives each object a listener of
// its own, so callbacks always name the object they belong to.
class EventTriggerListener : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerClickHandler,
                             public engine::ISelectHandler,
                             public engine::IUpdateSelectedHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    std::shared_ptr<engine::Component> CopyComponent() const override { return std::make_shared<EventTriggerListener>(*this); }
    using PointerCallback = std::function<void(engine::GameObject*, engine::PointerEventData&)>;
    using ObjectCallback = std::function<void(engine::GameObject*)>;

    PointerCallback onDown, onEnter, onExit, onUp;
    ObjectCallback onClick, onSelect, onUpdateSelect;
    PointerCallback onBeginDrag, onDrag, onDragEnd;
    bool isEnabled = true;

    // The object's listener, added when it has none; null for no object.
    static EventTriggerListener* Get(engine::GameObject* go);

    void OnPointerDown(engine::PointerEventData& d) override { Send(onDown, d); }
    void OnPointerEnter(engine::PointerEventData& d) override { Send(onEnter, d); }
    void OnPointerExit(engine::PointerEventData& d) override { Send(onExit, d); }
    void OnPointerUp(engine::PointerEventData& d) override { Send(onUp, d); }
    void OnPointerClick(engine::PointerEventData&) override { Send(onClick); }
    void OnSelect(engine::BaseEventData&) override { Send(onSelect); }
    void OnUpdateSelected(engine::BaseEventData&) override { Send(onUpdateSelect); }
    void OnBeginDrag(engine::PointerEventData& d) override { Send(onBeginDrag, d); }
    void OnDrag(engine::PointerEventData& d) override { Send(onDrag, d); }
    void OnEndDrag(engine::PointerEventData& d) override { Send(onDragEnd, d); }

private:
    void Send(const PointerCallback& callback, engine::PointerEventData& data) {
        if (isEnabled) engine::InvokeCallback(callback, GetGameObject(), data);
    }
    void Send(const ObjectCallback& callback) {
        if (isEnabled) engine::InvokeCallback(callback, GetGameObject());
    }
};

} // namespace fw
