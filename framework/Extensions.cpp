/*
 * Reads single coordinates of a transform, with null read as 0. Since 0 is also an ordinary
 * coordinate, a caller that must tell the two apart has to test the pointer itself.
 */
#include "framework/Extensions.h"

namespace fw {

float GetPositionX(const engine::Transform* t) { return t ? t->Position().x : 0.0f; }
float GetPositionY(const engine::Transform* t) { return t ? t->Position().y : 0.0f; }
float GetPositionZ(const engine::Transform* t) { return t ? t->Position().z : 0.0f; }
float GetLocalPositionX(const engine::Transform* t) { return t ? t->LocalPosition().x : 0.0f; }
float GetLocalPositionY(const engine::Transform* t) { return t ? t->LocalPosition().y : 0.0f; }
float GetLocalPositionZ(const engine::Transform* t) { return t ? t->LocalPosition().z : 0.0f; }

} // namespace fw
