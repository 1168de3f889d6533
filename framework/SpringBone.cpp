/*
 * Simulates the bone's tip as a point in world space and turns the bone to follow it. Start
 * records the tip and the nearest bone above; UpdateSpring then carries tip_ and velocity_ from
 * frame to frame. The updated_ flag, cleared in Update, lets a child run its parent early without
 * the parent moving twice.
 */
#include "framework/SpringBone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace fw {
namespace {

engine::Vector3 Unit(engine::Vector3 v) {
    const float m = v.Magnitude();
    return m > 1e-6f ? v / m : engine::Vector3::zero();
}

// The rotation that turns direction `from` onto direction `to`.
engine::Quaternion FromTo(engine::Vector3 from, engine::Vector3 to) {
    from = Unit(from);
    to = Unit(to);
    // Rounding can push the product just past 1, where acos gives NaN.
    const float dot = std::clamp(engine::Vector3::Dot(from, to), -1.0f, 1.0f);
    engine::Vector3 axis = engine::Vector3::Cross(from, to);
    if (axis.Magnitude() < 1e-6f) {
        if (dot > 0) return engine::Quaternion::identity();
        // Opposite: half a turn about any axis at right angles to `from`.
        axis = engine::Vector3::Cross(from, std::fabs(from.x) < 0.9f ? engine::Vector3::right() : engine::Vector3::up());
    }
    return engine::Quaternion::AngleAxis(std::acos(dot) * engine::Mathf::Rad2Deg, Unit(axis));
}

}  // namespace

void SpringBone::Start() {
    tip_ = GetTransform()->TransformPoint(springEnd);
    // The search begins at the parent object, so a bone cannot find itself.
    engine::GameObject* parent = GetGameObject()->Parent();
    parentBone_ = parent ? parent->GetComponentInParent<SpringBone>(true) : nullptr;
}

void SpringBone::UpdateSpring() {
    if (updated_) return;
    // The parent's turn moves this bone, so it must come before any position is read here.
    if (SpringBone* parent = parentBone_.Get(); parent && !parent->updated_) parent->UpdateSpring();
    updated_ = true;
    engine::Transform* t = GetTransform();
    const float dt = engine::Time::DeltaTime();

    const engine::Vector3 last = tip_;
    if (useSpecifiedRotation) t->SetLocalEulerAngles(customRotation);
    // For the moment tip_ holds the rest target, not the simulated tip.
    tip_ = t->TransformPoint(springEnd);
    const engine::Vector3 position = t->Position();
    // The first pull grows with distance (0.1 away at bounciness 40 gives 4); the second has the
    // fixed size of stiffness.
    const engine::Vector3 force =
        (tip_ - last) * bounciness + Unit(tip_ - position) * stiffness - velocity_ * dampness;
    velocity_ += force * dt;
    tip_ = last + velocity_ * dt;
    tip_ = position + Unit(tip_ - position) * springEnd.Magnitude();
    const engine::Vector3 pointing = t->Rotation() * springEnd;
    // The turn is in world space, so it multiplies from the left.
    t->SetRotation(FromTo(pointing, tip_ - position) * t->Rotation());
}

} // namespace fw
