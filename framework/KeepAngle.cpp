/*
 * Sets the local z angle to the negated parent angle, so a parent at 30 gives -30; without a
 * parent the rotation is left alone.
 */
#include "framework/KeepAngle.h"

#include "engine/core/Transform.h"

namespace fw {

void KeepAngle::Update() {
    engine::Transform* parent = GetTransform()->Parent();
    if (!parent) return;
    GetTransform()->SetLocalEulerAngles({0, 0, -parent->LocalEulerAngles().z});
}

} // namespace fw
