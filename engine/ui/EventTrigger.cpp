#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::TriggerEvent& EventTrigger::Add(EventTriggerType id, TriggerEvent::Handler listener) {
    triggers.push_back(Entry{id, {}});
    if (listener) triggers.back().callback.Add(std::move(listener));
    return triggers.back().callback;
}

void EventTrigger::Send(EventTriggerType id, BaseEventData& eventData) {
    const auto keepAlive = shared_from_this();  // a listener may destroy this trigger's object at once
    // By index: a listener may append entries, which moves the vector; those wait for the next event.
    const size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size() && !IsDestroyed(); ++i) {
        if (triggers[i].eventID != id) continue;
        TriggerEvent callback = triggers[i].callback;  // survives the vector growing under it
        callback.Invoke(eventData);
    }
}

} // namespace engine
