#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that calls onClick when a tap (a press and release on it that was no drag) ends on
// it while it is interactable. The press handlers are virtual so that a button with its own press
// feedback can extend them; an override calls the base first.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    using ButtonClickedEvent = Event<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
};

} // namespace engine
