#pragma once
#include "engine/math/Rect.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips the subtree below its object to its rectangle (on screen, the rectangle's axis-aligned
// bounds), without needing a graphic, and takes pointers only inside it. Nested masks intersect.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<RectMask2D>(*this); }
    using RequiredTransform = RectTransform;

    // Insets from the rectangle's edges (left, bottom, right, top), in local units.
    Rect Padding() const { return padding_; }
    void SetPadding(const Rect& padding) { padding_ = padding; }
    // The clipping rectangle in this object's local units.
    Rect ClipRect() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

private:
    Rect padding_;  // x left, y bottom, width right, height top
};

} // namespace engine
