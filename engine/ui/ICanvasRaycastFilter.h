#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that can refuse a pointer at a screen point for the graphics on or below its object
// (masks outside their area, groups that do not block, images where they are transparent).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // `eventCamera` null: an overlay canvas, screen point = canvas world point.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

} // namespace engine
