#include "framework/DragUpItemEventTrigger.h"

namespace fw {

DragUpItemEventTrigger* DragUpItemEventTrigger::Get(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return nullptr;
    if (auto* existing = object->GetComponent<DragUpItemEventTrigger>()) return existing;
    return object->AddComponent<DragUpItemEventTrigger>();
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
