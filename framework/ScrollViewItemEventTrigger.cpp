#include "framework/ScrollViewItemEventTrigger.h"

namespace fw {

ScrollViewItemEventTrigger* ScrollViewItemEventTrigger::Get(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return nullptr;
    if (auto* existing = object->GetComponent<ScrollViewItemEventTrigger>()) return existing;
    return object->AddComponent<ScrollViewItemEventTrigger>();
}

void ScrollViewItemEventTrigger::OnPointerClick(engine::PointerEventData&) {
    if (onClick) onClick(GetGameObject());
}

} // namespace fw
