/*
 * Narrows the image's own hit test to a polygon: the base test runs first, then the screen point
 * is projected onto the rectangle's plane and tested in world space; a missing collider takes no
 * hits.
 */
#include "framework/UIPolygon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace fw {

bool UIPolygon::Raycast(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
    if (!engine::Graphic::Raycast(screenPoint, eventCamera)) return false;
    if (!polygon_) polygon_ = GetComponent<engine::PolygonCollider2D>();
    const engine::PolygonCollider2D* polygon = polygon_.Get();
    if (!polygon) return false;
    engine::Vector3 world;
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(GetRectTransform(), screenPoint, eventCamera, world))
        return false;
    return polygon->OverlapPoint(engine::Vector2(world));
}

} // namespace fw
