/*
 * Adapts events to the handler interfaces: each constant takes a handler and a BaseEventData and
 * calls the one interface method it stands for. Because they share this shape, a sender can
 * deliver any kind of event without knowing which data type the method wants. Pointer events pass
 * through a checked downcast first, while selection, submit and cancel events hand the data on as
 * it is.
 */
#include "engine/ui/ExecuteEvents.h"

#include "engine/core/Log.h"

namespace engine {

// Returns the same object under its derived type, or null after logging an error, so a caller must
// test the result. The caller's data keeps its owner.
PointerEventData* detail::AsPointerData(BaseEventData& eventData) {
    auto* pointer = dynamic_cast<PointerEventData*>(&eventData);
    if (!pointer) Log::Error("ExecuteEvents: a pointer event was sent without pointer data");
    return pointer;
}

namespace {

// Method is a template argument, so each instantiation is a plain function with nothing to
// capture. With data of the wrong type the handler is skipped: a plain BaseEventData sent through
// beginDragHandler logs an error and OnBeginDrag never runs.
template <class T, void (T::*Method)(PointerEventData&)>
void SendPointer(T& handler, BaseEventData& eventData) {
    if (auto* pointer = detail::AsPointerData(eventData)) (handler.*Method)(*pointer);
}

}  // namespace

// The member pointer names the interface's virtual method, so the call lands in the override, such
// as EventTrigger::OnPointerEnter.
const EventFunction<IPointerEnterHandler> ExecuteEvents::pointerEnterHandler =
    &SendPointer<IPointerEnterHandler, &IPointerEnterHandler::OnPointerEnter>;
const EventFunction<IPointerExitHandler> ExecuteEvents::pointerExitHandler =
    &SendPointer<IPointerExitHandler, &IPointerExitHandler::OnPointerExit>;
const EventFunction<IPointerDownHandler> ExecuteEvents::pointerDownHandler =
    &SendPointer<IPointerDownHandler, &IPointerDownHandler::OnPointerDown>;
const EventFunction<IPointerUpHandler> ExecuteEvents::pointerUpHandler =
    &SendPointer<IPointerUpHandler, &IPointerUpHandler::OnPointerUp>;
const EventFunction<IPointerClickHandler> ExecuteEvents::pointerClickHandler =
    &SendPointer<IPointerClickHandler, &IPointerClickHandler::OnPointerClick>;
const EventFunction<IInitializePotentialDragHandler> ExecuteEvents::initializePotentialDrag =
    &SendPointer<IInitializePotentialDragHandler, &IInitializePotentialDragHandler::OnInitializePotentialDrag>;
const EventFunction<IBeginDragHandler> ExecuteEvents::beginDragHandler =
    &SendPointer<IBeginDragHandler, &IBeginDragHandler::OnBeginDrag>;
const EventFunction<IDragHandler> ExecuteEvents::dragHandler = &SendPointer<IDragHandler, &IDragHandler::OnDrag>;
const EventFunction<IEndDragHandler> ExecuteEvents::endDragHandler =
    &SendPointer<IEndDragHandler, &IEndDragHandler::OnEndDrag>;
const EventFunction<IDropHandler> ExecuteEvents::dropHandler = &SendPointer<IDropHandler, &IDropHandler::OnDrop>;
const EventFunction<IScrollHandler> ExecuteEvents::scrollHandler =
    &SendPointer<IScrollHandler, &IScrollHandler::OnScroll>;
// From here on the methods take BaseEventData itself, so no cast can fail and pointer data is
// accepted too.
const EventFunction<IUpdateSelectedHandler> ExecuteEvents::updateSelectedHandler =
    [](IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); };
const EventFunction<ISelectHandler> ExecuteEvents::selectHandler = [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); };
const EventFunction<IDeselectHandler> ExecuteEvents::deselectHandler =
    [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); };
// The data goes through by reference, so what a handler changes in it is visible to the sender
// afterwards.
const EventFunction<ISubmitHandler> ExecuteEvents::submitHandler = [](ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); };
const EventFunction<ICancelHandler> ExecuteEvents::cancelHandler = [](ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); };

} // namespace engine
