#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that calls onClick when a tap (a press and release on it that was no drag) ends on
// it while it is interactable. The press handlers are virtual so that a button with its own press
// feedback can extend them; an override calls the base first.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<Button>(*this); }
    void RemapReferences(const CopyMap& map) override {
        Selectable::RemapReferences(map);
        onClick.RemapForCopy(map);
    }
    using ButtonClickedEvent = Event<>;
    ButtonClickedEvent onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    void Press();
};

} // namespace engine
