#pragma once
#include <utility>

namespace engine {

// Calls a stored callback when it is set, through a copy: the callback may replace or clear the
// member it is kept in while it runs (a button's click handler that wires the button anew, say),
// which would otherwise free the running closure under its feet.
template <class F, class... Args>
void InvokeCallback(const F& callback, Args&&... args) {
    if (!callback) return;
    const F call = callback;
    call(std::forward<Args>(args)...);
}

} // namespace engine
