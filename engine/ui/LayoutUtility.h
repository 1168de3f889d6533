#pragma once
#include "engine/ui/ILayoutElement.h"

#include <functional>

namespace engine {

class RectTransform;

// What the layout elements on one rectangle ask for, combined: the element with the highest layout
// priority decides, and among equals the largest value wins; a negative value means "no say".
// Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);
    static float GetLayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);
    // The min, preferred and flexible size along an axis at once, as the three getters give them
    // (one look at the rectangle's components instead of four).
    static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
};

} // namespace engine
