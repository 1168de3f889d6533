#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& world) {
    world = Vector3::zero();
    if (!rect) return false;
    Vector3 origin, direction;
    if (!camera) {
        origin = {screenPoint.x, screenPoint.y, -100000.0f};
        direction = Vector3::forward();
    } else if (camera->Orthographic()) {
        origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
        direction = camera->GetTransform()->Rotation() * Vector3::forward();
    } else {
        origin = camera->GetTransform()->Position();
        direction = (camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1}) - origin).Normalized();
    }
    const Vector3 normal = rect->Rotation() * Vector3::forward();
    const Vector3 point = rect->Position();
    const float denominator = Vector3::Dot(direction, normal);
    if (std::fabs(denominator) < 1e-6f) return false;
    const float t = Vector3::Dot(point - origin, normal) / denominator;
    world = origin + direction * t;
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
    const Rect r = rect->GetRect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

} // namespace engine
