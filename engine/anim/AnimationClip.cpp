/*
 * Holds at most one curve for each path and property, and keeps the events in time order as they
 * are added.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    std::erase_if(bindings_, [&](const Binding& b) { return b.path == path && b.property == property; });
    if (curve.Length() == 0) return;
    bindings_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string functionName, std::string parameter) {
    Event event{std::max(0.0f, time), std::move(functionName), std::move(parameter)};
    // Inserting after the events of equal time makes them fire in the order they were added;
    // negative times have been raised to 0 before.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const Event& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

float AnimationClip::Length() const {
    float length = 0;
    for (const auto& b : bindings_) length = std::max(length, b.curve.Duration());
    for (const auto& e : events_) length = std::max(length, e.time);
    return length;
}

} // namespace engine
