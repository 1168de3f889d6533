#pragma once
// Moves, scales or turns its own object between two points along a curve, forward or backward, with
// an event at the end of each run; it does not use the tween system. A run is a stepwise task of this
// component, stepped once a frame by scaled game time; at most one runs at a time. Stopping a run
// (or disabling the object) leaves the property and the progress where the last step put them.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine { class RectTransform; }

namespace fw {

// The property a run drives.
enum class Tweenkind : std::int32_t {
    RectTransform = 0,  // the rectangle's anchored position (x and y)
    Transform = 1,      // the world position
    LocalScale = 2,
    LocalPostion = 3,   // the local position
    Rotation = 4,       // the world rotation, from Euler angles in degrees
    LocalRotation = 5,  // the local rotation, from Euler angles in degrees
};

class TweenUGUI : public engine::Behaviour {
public:
    Tweenkind tweenKind = Tweenkind::RectTransform;
    // Progress 0..1 to blend factor.
    engine::AnimationCurve curveTest = engine::AnimationCurve::Linear(0, 0, 1, 1);
    bool playOnStart = false;
    engine::Vector3 StartPoint;
    engine::Vector3 EndPoint;
    // Seconds of a full run; 0 or less jumps to the end of the run at its first step.
    float TimeClamp = 1;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 moveLength;
    float value_X = 0;  // progress of the last step: 0 at the start point, 1 at the end point
    engine::Quaternion targetQuaternion = engine::Quaternion::identity();

    engine::Event<> tickStartEvent;  // a forward run completed
    engine::Event<> tickEndEvent;    // a reverse run completed

    // A forward run from the start point.
    void Play();
    // A reverse run from the present progress.
    void PlayReverse();

protected:
    void Start() override;

private:
    engine::Coroutine Forward();
    engine::Coroutine Reverse();
    void StopRun();
    void Apply(float factor);

    engine::CoroutineId run_ = 0;
};

} // namespace fw
