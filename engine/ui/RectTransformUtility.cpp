/*
 * Converts points between the screen, the world, a rectangle and a root canvas. Screen points
 * become rays, the rays are met with a rectangle's plane, and the meeting point is then taken into
 * the rectangle's local space. The canvas functions find the root canvas's rectangle first and
 * reuse the same steps on it. No state is kept between calls, and a null camera selects the
 * overlay case throughout.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {
namespace {

// No canvas, no root, no object and a root without a rectangle all give null, so callers have one
// case to handle.
const RectTransform* RootRectOf(const Canvas* canvas) {
    const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    const GameObject* object = root ? root->GetGameObject() : nullptr;
    return object ? dynamic_cast<const RectTransform*>(object->GetTransform()) : nullptr;
}

}  // namespace

RectTransformUtility::Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    // The ray starts far behind z = 0 and runs forward, keeping the pixel's x and y.
    if (!camera) return {{screenPoint.x, screenPoint.y, -100000.0f}, Vector3::forward()};
    if (camera->Orthographic())
        return {camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}),
                camera->GetTransform()->Rotation() * Vector3::forward()};
    const Vector3 origin = camera->GetTransform()->Position();
    // Perspective rays share the camera's position. The point at depth 1 gives the direction,
    // which is then brought to unit length.
    return {origin, (camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1}) - origin).Normalized()};
}

Vector3 RectTransformUtility::ScreenPointToWorldPoint(const Camera* camera, Vector2 screenPoint, float distance) {
    if (!camera) return {screenPoint.x, screenPoint.y, distance};
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    // Set first, so the output has a defined value on each failing return.
    world = Vector3::zero();
    if (!rect) return false;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Vector3 normal = rect->Rotation() * Vector3::forward();
    const Vector3 point = rect->Position();
    const float denominator = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(denominator) < 1e-6f) return false;
    // Distance along the ray to the plane: from z = -10 to a plane at z = 5, both facing +z, it is
    // 15.
    const float t = Vector3::Dot(point - ray.origin, normal) / denominator;
    world = ray.origin + ray.direction * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& local) {
    local = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    const Vector3 p = rect->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    // The point is already in the rectangle's own space, so its rotation and scale need no
    // handling here.
    const Rect r = rect->GetRect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector3 RectTransformUtility::CanvasToWorldPoint(const Canvas* canvas, Vector2 canvasPoint) {
    const RectTransform* root = RootRectOf(canvas);
    // Without a root rectangle the canvas point is returned as the world point, at z = 0.
    return root ? root->TransformPoint({canvasPoint.x, canvasPoint.y, 0}) : Vector3(canvasPoint.x, canvasPoint.y, 0);
}

Vector2 RectTransformUtility::WorldToCanvasPoint(const Canvas* canvas, Vector3 world) {
    const RectTransform* root = RootRectOf(canvas);
    if (!root) return {world.x, world.y};
    const Vector3 local = root->InverseTransformPoint(world);
    return {local.x, local.y};
}

bool RectTransformUtility::ScreenPointToCanvasPoint(const Canvas* canvas, Vector2 screenPoint, Vector2& canvasPoint) {
    canvasPoint = Vector2::zero();
    const RectTransform* root = RootRectOf(canvas);
    // A null canvas has no root rectangle, so the check on root also guards the use of canvas
    // after it.
    return root && ScreenPointToLocalPointInRectangle(root, screenPoint, canvas->EventCamera(), canvasPoint);
}

Vector2 RectTransformUtility::CanvasPointToScreenPoint(const Canvas* canvas, Vector2 canvasPoint) {
    if (!RootRectOf(canvas)) return canvasPoint;
    return WorldToScreenPoint(canvas->EventCamera(), CanvasToWorldPoint(canvas, canvasPoint));
}

float RectTransformUtility::WorldUnitsPerCanvasUnit(const Canvas* canvas) {
    const RectTransform* root = RootRectOf(canvas);
    // The x scale stands for the whole canvas, and a mirrored canvas still gives a positive
    // factor.
    return root ? std::fabs(root->LossyScale().x) : 0.0f;
}

} // namespace engine
