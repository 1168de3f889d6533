#include "framework/EventTriggerListener.h"

namespace fw {

EventTriggerListener* EventTriggerListener::Get(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return nullptr;
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
    return go->AddComponent<EventTriggerListener>();
}

} // namespace fw
