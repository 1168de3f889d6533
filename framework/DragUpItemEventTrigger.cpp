/*
 * Hands the begin, move and end of a drag to the matching callback, along with this component's
 * object. The callbacks take the event by reference, so they work on the caller's event data, not
 * a copy.
 */
#include "framework/DragUpItemEventTrigger.h"

#include "engine/core/Callback.h"

#include "framework/GameObjectUtils.h"

namespace fw {

DragUpItemEventTrigger* DragUpItemEventTrigger::Get(engine::GameObject* object) {
    return GameObjectUtils::GetOrAddComponent<DragUpItemEventTrigger>(object);
}

void DragUpItemEventTrigger::OnBeginDrag(engine::PointerEventData& eventData) {
    engine::InvokeCallback(onDragBegin, GetGameObject(), eventData);
}

void DragUpItemEventTrigger::OnDrag(engine::PointerEventData& eventData) {
    engine::InvokeCallback(onDrag, GetGameObject(), eventData);
}

void DragUpItemEventTrigger::OnEndDrag(engine::PointerEventData& eventData) {
    engine::InvokeCallback(onDragEnd, GetGameObject(), eventData);
}

} // namespace fw
