#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// The conversions between screen points, world positions and canvas positions, by the convention
// in engine/render/Camera.h; nothing else does its own. `camera` is the camera that sees the
// rectangle's canvas (Canvas::EventCamera); null means an overlay canvas, whose world x, y are
// screen pixels. A screen point becomes the ray from the camera through it (straight along +z for
// overlay and orthographic views), met with the rectangle's plane.
//  - screen -> world: ScreenPointToWorldPointInRectangle (on a UI plane), ScreenPointToWorldPoint
//    (at a distance in front of a camera);
//  - world -> screen: WorldToScreenPoint;
//  - canvas positions are points in a root canvas's own units, origin at its centre (the layouts'
//    pixels): CanvasToWorldPoint, WorldToCanvasPoint, ScreenPointToCanvasPoint, CanvasPointToScreenPoint;
//    a point of a world object seen by another camera reaches a canvas through its screen point.
//  - WorldUnitsPerCanvasUnit turns a world constant (a speed, an offset) into canvas units.
class RectTransformUtility {
public:
    struct Ray {
        Vector3 origin, direction;  // direction has unit length
    };
    // The ray a pointer at the screen point casts into the world that `camera` sees.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // The world point `distance` in front of the camera under the screen point (overlay: the screen
    // point itself at z = distance).
    static Vector3 ScreenPointToWorldPoint(const Camera* camera, Vector2 screenPoint, float distance = 0);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // False when the ray runs parallel to the rectangle's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    // Edges count as inside.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);

    // Canvas positions of `canvas`'s root canvas, seen by its own event camera. A world point off
    // the canvas plane is taken straight onto it (along the canvas's normal).
    static Vector3 CanvasToWorldPoint(const Canvas* canvas, Vector2 canvasPoint);
    static Vector2 WorldToCanvasPoint(const Canvas* canvas, Vector3 world);
    static bool ScreenPointToCanvasPoint(const Canvas* canvas, Vector2 screenPoint, Vector2& canvasPoint);
    static Vector2 CanvasPointToScreenPoint(const Canvas* canvas, Vector2 canvasPoint);
    // World units one canvas unit of the root canvas covers: 0.01 on the games' camera canvases at
    // the reference screen, the scale factor (screen pixels) on an overlay canvas. 0 without a canvas.
    static float WorldUnitsPerCanvasUnit(const Canvas* canvas);
};

} // namespace engine
