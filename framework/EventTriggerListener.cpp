/*
 * Hands out an object's listener through the add-or-get helper, so repeated calls share one
 * component.
 */
#include "framework/EventTriggerListener.h"

#include "framework/GameObjectUtils.h"

namespace fw {

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    return GameObjectUtils::GetOrAddComponent<EventTriggerListener>(go);
}

} // namespace fw
