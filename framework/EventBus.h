#pragma once
#include "engine/threads/Monitor.h"
#include "framework/EventHandler.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

namespace fw {

// A process-wide bus of named events with one re-entrant lock held for each whole operation,
// handlers included. Each (name, handler) pair is held once. A handler that adds or removes listeners
// of the same bus while a dispatch runs changes what the next dispatch sees, never the walk in
// progress, except that a handler whose owner died meanwhile is skipped. Handlers whose owners are
// destroyed or gone are dropped, and never block an equal new one. An exception thrown by a handler
// leaves Dispatch (the lock is released) and the handlers after it are not called.
template <class Bus>
class EventBus {
public:
    struct EventInfo {
        std::string name;
        EventHandler handler;
        bool operator==(const EventInfo& other) const { return name == other.name && handler == other.handler; }
    };

    static inline engine::Monitor lockObj;
    static inline std::vector<EventInfo> notifications;

    static void AddListener(const std::string& name, EventHandler handler) {
        engine::Monitor::Lock lock(lockObj);
        if (!handler.Alive()) return;
        std::erase_if(notifications, [](const EventInfo& e) { return !e.handler.Alive(); });
        EventInfo info{name, std::move(handler)};
        if (std::find(notifications.begin(), notifications.end(), info) == notifications.end())
            notifications.push_back(std::move(info));
    }

    static void RemoveListener(const std::string& name, const EventHandler& handler) {
        engine::Monitor::Lock lock(lockObj);
        auto it = std::find_if(notifications.begin(), notifications.end(),
                               [&](const EventInfo& e) { return e.name == name && e.handler == handler; });
        if (it != notifications.end()) notifications.erase(it);
    }

    static void Dispatch(const std::string& name, const std::any& obj = {}) {
        engine::Monitor::Lock lock(lockObj);
        std::erase_if(notifications, [](const EventInfo& e) { return !e.handler.Alive(); });
        std::vector<EventInfo> snapshot;
        for (const auto& e : notifications)
            if (e.name == name) snapshot.push_back(e);
        for (const auto& e : snapshot) e.handler(obj);
    }

protected:
    EventBus() = default;
};

} // namespace fw
