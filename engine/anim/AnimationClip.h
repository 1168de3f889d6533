#pragma once
// A clip of the legacy animation: keyframed curves of properties of an object and its children
// (local position, scale and Euler angles per axis, alpha, the active flag), built in code, plus
// events that send a message to the animated object when the clip passes their time.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Asset.h"

#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,
    Alpha,   // a canvas group's alpha, else a graphic's colour alpha, else a sprite renderer's
    Active,  // the object's active flag: on above 0.5
};

class AnimationClip : public Asset {
public:
    struct Binding {
        std::string path;  // a child path below the animated object ("Panel/Icon"); empty: the object
        AnimatedProperty property;
        AnimationCurve curve;
    };
    struct Event {
        float time;
        std::string functionName;  // the message sent to the animated object
        std::string parameter;
    };

    explicit AnimationClip(std::string name = "New Animation") : Asset(std::move(name)) {}

    // Replaces the curve of that path and property (an empty curve removes it).
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    void ClearCurves() { bindings_.clear(); }
    void AddEvent(float time, std::string functionName, std::string parameter = {});

    // The time of the last key of all curves and events.
    float Length() const;
    const std::vector<Binding>& Bindings() const { return bindings_; }
    const std::vector<Event>& Events() const { return events_; }

    // Default: the Animation component's wrap mode decides.
    WrapMode wrapMode = WrapMode::Default;

private:
    std::vector<Binding> bindings_;
    std::vector<Event> events_;  // by time
};

} // namespace engine
