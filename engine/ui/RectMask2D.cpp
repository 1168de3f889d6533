/*
 * Computes the padded clipping rectangle and accepts pointers by testing them against it in local
 * space.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransformUtility.h"

namespace engine {

Rect RectMask2D::ClipRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    const Rect r = rt->GetRect();
    // A width of 100 with left 10 and right 20 starts 10 further in and is 70 wide.
    return Rect(r.x + padding_.x, r.y + padding_.y, r.width - padding_.x - padding_.width,
                r.height - padding_.y - padding_.height);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!IsActiveAndEnabled()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, eventCamera, local))
        return false;
    // Testing the padded rectangle makes the padding strip refuse pointers as well.
    const Rect clip = ClipRect();
    return local.x >= clip.xMin() && local.x <= clip.xMax() && local.y >= clip.yMin() && local.y <= clip.yMax();
}

} // namespace engine
