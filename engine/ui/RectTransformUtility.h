#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and UI rectangles, by the convention in engine/render/Camera.h.
// `camera` is the camera that sees the rectangle's canvas (Canvas::EventCamera); null means an
// overlay canvas, whose world x, y are screen pixels. A screen point becomes the ray from the camera
// through it (straight along +z for overlay and orthographic views), met with the rectangle's plane.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // False when the ray runs parallel to the rectangle's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    // Edges count as inside.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
};

} // namespace engine
