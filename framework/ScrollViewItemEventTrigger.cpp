/*
 * Get puts the forwarder on a list item's object, and a pointer click there calls onClick with
 * that object, dropping the event data.
 */
#include "framework/ScrollViewItemEventTrigger.h"

#include "engine/core/Callback.h"

#include "framework/GameObjectUtils.h"

namespace fw {

ScrollViewItemEventTrigger* ScrollViewItemEventTrigger::Get(engine::GameObject* object) {
    return GameObjectUtils::GetOrAddComponent<ScrollViewItemEventTrigger>(object);
}

void ScrollViewItemEventTrigger::OnPointerClick(engine::PointerEventData&) {
    engine::InvokeCallback(onClick, GetGameObject());
}

} // namespace fw
