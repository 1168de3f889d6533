#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"

#include <vector>

namespace engine {

// The kinds of events an EventTrigger entry listens to, with the engine family's values.
enum class EventTriggerType {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
    Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
    BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16
};

// Receives every pointer and selection event of its object and calls the listeners of the entries
// registered for that event, in entry order. Entries may be appended at any time; an entry added
// while an event is being delivered hears from the next event on. Having a trigger makes the object
// the handler of every kind of event, drags included (a scroll view above it no longer gets them).
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                     public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IDropHandler,
                     public IScrollHandler, public IUpdateSelectedHandler, public ISelectHandler,
                     public IDeselectHandler, public ISubmitHandler, public ICancelHandler {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<EventTrigger>(*this); }
    void RemapReferences(const CopyMap& map) override {
        for (auto& entry : triggers) entry.callback.RemapForCopy(map);
    }
    using TriggerEvent = Event<BaseEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    std::vector<Entry> triggers;

    // Appends an entry for `id` with one listener and returns the entry's callback for more.
    TriggerEvent& Add(EventTriggerType id, TriggerEvent::Handler listener);

    void OnPointerEnter(PointerEventData& eventData) override { Send(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Send(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Send(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Send(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Send(EventTriggerType::PointerClick, eventData); }
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        Send(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override { Send(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Send(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Send(EventTriggerType::EndDrag, eventData); }
    void OnDrop(PointerEventData& eventData) override { Send(EventTriggerType::Drop, eventData); }
    void OnScroll(PointerEventData& eventData) override { Send(EventTriggerType::Scroll, eventData); }
    void OnUpdateSelected(BaseEventData& eventData) override { Send(EventTriggerType::UpdateSelected, eventData); }
    void OnSelect(BaseEventData& eventData) override { Send(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData& eventData) override { Send(EventTriggerType::Deselect, eventData); }
    void OnSubmit(BaseEventData& eventData) override { Send(EventTriggerType::Submit, eventData); }
    void OnCancel(BaseEventData& eventData) override { Send(EventTriggerType::Cancel, eventData); }

private:
    void Send(EventTriggerType id, BaseEventData& eventData);
};

} // namespace engine
