#pragma once
#include "framework/EventBus.h"

namespace fw {

// A second bus of the same design as EventDispatcher, with listeners of its own: an event dispatched
// on one never reaches the other's handlers. Nothing in the games uses it yet.
class EventCenter : public EventBus<EventCenter> {};

} // namespace fw
