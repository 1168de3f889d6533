#pragma once
#include "engine/core/Transform.h"

namespace fw {

// One coordinate of a transform's world or local position; 0 for a null transform.
float GetPositionX(const engine::Transform* transform);
float GetPositionY(const engine::Transform* transform);
float GetPositionZ(const engine::Transform* transform);
float GetLocalPositionX(const engine::Transform* transform);
float GetLocalPositionY(const engine::Transform* transform);
float GetLocalPositionZ(const engine::Transform* transform);

} // namespace fw
