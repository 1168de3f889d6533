#include "framework/DragUpItemEventTrigger.h"

#include "framework/GameObjectUtils.h"

namespace fw {

DragUpItemEventTrigger* DragUpItemEventTrigger::Get(engine::GameObject* object) {
    return GameObjectUtils::GetOrAddComponent<DragUpItemEventTrigger>(object);
}

void DragUpItemEventTrigger::OnBeginDrag(engine::PointerEventData& eventData) {
    if (onDragBegin) onDragBegin(GetGameObject(), eventData);
}

void DragUpItemEventTrigger::OnDrag(engine::PointerEventData& eventData) {
    if (onDrag) onDrag(GetGameObject(), eventData);
}

void DragUpItemEventTrigger::OnEndDrag(engine::PointerEventData& eventData) {
    if (onDragEnd) onDragEnd(GetGameObject(), eventData);
}

} // namespace fw
