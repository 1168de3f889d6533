/*
 * Get returns the trigger already on an object, so callers asking for the same object share its
 * callbacks.
 */
#include "framework/PointItemEventTrigger.h"

#include "framework/GameObjectUtils.h"

namespace fw {

PointItemEventTrigger* PointItemEventTrigger::Get(engine::GameObject* go) {
    return GameObjectUtils::GetOrAddComponent<PointItemEventTrigger>(go);
}

} // namespace fw
