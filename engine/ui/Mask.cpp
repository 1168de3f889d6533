/*
 * Marks the graphic on the object for a rebuild when the mask is switched on or off or its
 * visibility setting changes, and tests pointers against the rectangle.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Mask::SetShowMaskGraphic(bool show) {
    showMaskGraphic_ = show;
    if (auto* g = GetGraphic()) g->SetVerticesDirty();
}

Graphic* Mask::GetGraphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const {
    Graphic* g = GetGraphic();
    return IsActiveAndEnabled() && g && g->IsActiveAndEnabled();
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    // A mask that is off, or whose graphic is missing or inactive, filters nothing, so the point
    // passes.
    if (!MaskEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, eventCamera);
}

void Mask::OnEnable() {
    if (auto* g = GetGraphic()) g->SetVerticesDirty();
}

void Mask::OnDisable() {
    if (auto* g = GetGraphic()) g->SetVerticesDirty();
}

} // namespace engine
