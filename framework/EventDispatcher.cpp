/*
 * Finds and erases under a single hold of lockObj, so no other holder can change the list in
 * between; an unknown name changes nothing.
 */
#include "framework/EventDispatcher.h"

namespace fw {

void EventDispatcher::ClearListener(const std::string& name) {
    engine::Monitor::Lock lock(lockObj);
    auto it = std::find_if(notifications.begin(), notifications.end(), [&](const EventInfo& e) { return e.name == name; });
    if (it != notifications.end()) notifications.erase(it);
}

} // namespace fw
