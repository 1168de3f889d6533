/*
 * Computes in Start the launch velocity that leads from pointA to pointB under g, then integrates
 * the flight in FixedUpdate. Start must run first, because it sets flying_, without which
 * FixedUpdate does nothing.
 */
#include "framework/parabola.h"

#include "engine/core/Time.h"

#include <cmath>

namespace fw {

engine::Transform* parabola::Moved() { return _transform ? _transform : GetTransform(); }

void parabola::Start() {
    engine::Transform* moved = Moved();
    const float distance = engine::Vector3::Distance(pointA, pointB);
    time = ShotSpeed > 0 ? distance / ShotSpeed : 0;
    Gravity = engine::Vector3::zero();
    if (!(time > 0)) {
        moved->SetPosition(pointB);
        speed = engine::Vector3::zero();
        return;
    }
    moved->SetPosition(pointA);
    // The -0.5 * g * time term makes up for the fall during the flight. With 20 units of level
    // distance, ShotSpeed 10 and g -10, time is 2 and the upward speed starts at 10, reaching -10
    // at the end.
    speed = {(pointB.x - pointA.x) / time, (pointB.y - pointA.y) / time - 0.5f * g * time, (pointB.z - pointA.z) / time};
    flying_ = true;
}

void parabola::FixedUpdate() {
    if (!isPlay || !flying_) return;
    const float step = engine::Time::FixedDeltaTime();
    dTime += step;
    // Gravity is the velocity gained since launch, not an acceleration, so it is recomputed from
    // dTime and added to the launch speed.
    Gravity.y = g * dTime;
    engine::Transform* moved = Moved();
    moved->SetPosition(moved->Position() + (speed + Gravity) * step);
    const float rise = speed.y + Gravity.y;
    // Straight up or down has no forward part: a vertical pitch, and none when standing still.
    const float pitch = speed.z != 0 ? -std::atan(rise / speed.z) * 57.29578f : (rise > 0 ? -90.0f : rise < 0 ? 90.0f : 0.0f);
    currentAngle.x = pitch;
    moved->SetEulerAngles(currentAngle);
}

} // namespace fw
