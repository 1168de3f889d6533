#include "framework/ScrollViewItemEventTrigger.h"

#include "framework/GameObjectUtils.h"

namespace fw {

ScrollViewItemEventTrigger* ScrollViewItemEventTrigger::Get(engine::GameObject* object) {
    return GameObjectUtils::GetOrAddComponent<ScrollViewItemEventTrigger>(object);
}

void ScrollViewItemEventTrigger::OnPointerClick(engine::PointerEventData&) {
    if (onClick) onClick(GetGameObject());
}

} // namespace fw
