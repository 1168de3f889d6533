/*
 * Drives one property of the object from a coroutine. Play and PlayReverse stop the present run
 * and start Forward or Reverse, which turn elapsed time into value_X, pass it through the curve
 * and let Apply write the result. value_X outlives a stopped run, which is how a reverse run picks
 * up midway.
 */
#include "framework/TweenUGUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace fw {

void TweenUGUI::Start() {
    moveLength = EndPoint - StartPoint;
    // Looked up only here, so the kind must be RectTransform by now; without the reference Apply
    // skips that kind.
    if (tweenKind == Tweenkind::RectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (playOnStart) Play();
}

void TweenUGUI::StopRun() {
    if (run_) StopCoroutine(run_);
    run_ = 0;
}

void TweenUGUI::Play() {
    StopRun();
    // Taken anew so that points changed since Start count; PlayReverse keeps the length of the
    // last Play or Start.
    moveLength = EndPoint - StartPoint;
    value_X = 0;
    run_ = StartCoroutine(Forward());
}

void TweenUGUI::PlayReverse() {
    StopRun();
    run_ = StartCoroutine(Reverse());
}

void TweenUGUI::Apply(float factor) {
    // A factor outside 0..1 goes past the points: from 10 to 30, 0.5 gives 20 and 1.1 gives 32.
    const engine::Vector3 value = StartPoint + moveLength * factor;
    engine::Transform* t = GetTransform();
    switch (tweenKind) {
        case Tweenkind::RectTransform:
            if (auto* rect = rectTransform.Get()) rect->SetAnchoredPosition({value.x, value.y});
            break;
        case Tweenkind::Transform: t->SetPosition(value); break;
        case Tweenkind::LocalScale: t->SetLocalScale(value); break;
        case Tweenkind::LocalPostion: t->SetLocalPosition(value); break;
        case Tweenkind::Rotation:
            targetQuaternion = engine::Quaternion::Euler(value);
            t->SetRotation(targetQuaternion);
            break;
        case Tweenkind::LocalRotation:
            targetQuaternion = engine::Quaternion::Euler(value);
            t->SetLocalRotation(targetQuaternion);
            break;
    }
}

// The run's body belongs to this component: the frame loop resumes it only while the component
// lives and its object is active.
engine::Coroutine TweenUGUI::Forward() {
    const double now = engine::Time::TotalTimeAsDouble();
    // Backdates the start to match existing progress: 0.25 of a 2 second run counts as begun 0.5
    // seconds ago.
    const double startTime = value_X != 0 ? now - static_cast<double>(value_X) * TimeClamp : now;
    while (value_X < 1) {
        // Keeps the division below from a zero length; written as a negation, it also catches NaN.
        if (!(TimeClamp > 0)) {
            value_X = 1;
            Apply(curveTest.Evaluate(1));
            break;
        }
        value_X = static_cast<float>((engine::Time::TotalTimeAsDouble() - startTime) / TimeClamp);
        Apply(curveTest.Evaluate(value_X));
        co_await engine::NextFrame();
    }
    value_X = 1;
    // Cleared before the event, so a listener that calls Play does not stop the coroutine it is
    // being called from.
    run_ = 0;
    tickStartEvent.Invoke();
}

engine::Coroutine TweenUGUI::Reverse() {
    const double now = engine::Time::TotalTimeAsDouble();
    // Mirrors Forward: at progress 0.75 of 2 seconds, 0.5 seconds count as spent. At progress 0
    // the loop is skipped and only the event follows.
    const double startTime = value_X != 1 ? now - (1.0 - value_X) * TimeClamp : now;
    while (value_X > 0) {
        if (!(TimeClamp > 0)) {
            value_X = 0;
            Apply(curveTest.Evaluate(0));
            break;
        }
        value_X = static_cast<float>(1.0 - (engine::Time::TotalTimeAsDouble() - startTime) / TimeClamp);
        Apply(curveTest.Evaluate(value_X));
        co_await engine::NextFrame();
    }
    value_X = 0;
    run_ = 0;
    tickEndEvent.Invoke();
}

} // namespace fw
