#pragma once
#include "framework/EventBus.h"

namespace fw {

// The framework's bus of named events: the older language system announces language changes on it
// and the table-driven guide engine listens to its window and game events.
class EventDispatcher : public EventBus<EventDispatcher> {
public:
    // Removes one pair registered under `name`: the first one added. Other pairs of the name stay.
    static void ClearListener(const std::string& name);
};

} // namespace fw
