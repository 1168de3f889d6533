#include "framework/PointItemEventTrigger.h"

namespace fw {

PointItemEventTrigger* PointItemEventTrigger::Get(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return nullptr;
    if (auto* trigger = go->GetComponent<PointItemEventTrigger>()) return trigger;
    return go->AddComponent<PointItemEventTrigger>();
}

} // namespace fw
