/*
 * Combines what several layout elements on one object ask for into a single number per property.
 * Each query walks the object's components afresh and feeds their answers to a Choice, which
 * settles priority and size whatever order the components come in. The single getters go through
 * GetLayoutProperty, while GetSizes settles three properties in one walk. Both ways keep the
 * preferred size from falling below the minimum.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// Calls `fn` on each layout element of the rect's object that takes part (live, and active and
// enabled when it is a behaviour).
template <class Fn>
void ForEachElement(const RectTransform* rect, Fn&& fn) {
    for (const auto& component : rect->GetGameObject()->Components()) {
        if (component->IsDestroyed()) continue;
        auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element) continue;
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get()); behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        fn(*element);
    }
}

// The running choice for one property: the highest priority wins, then the largest value; negative
// values say "no opinion".
struct Choice {
    // Stands as the answer when nobody offers a value of zero or more.
    float value = 0;
    int priority = INT_MIN;
    // Equal priority passes too, since ties are settled by the larger value.
    bool Wants(int p) const { return p >= priority; }
    // A negative offer leaves the priority untouched, so a lower element can still decide. If
    // priority 0 offers 50 and priority 1 offers -1, the result stays 50; if priority 1 then
    // offers 30, that replaces 50 although it is smaller, and another 40 at priority 1 raises it
    // to 40. A later 90 at priority 0 is refused.
    void Offer(float prop, int p) {
        if (!Wants(p) || prop < 0) return;
        if (p > priority) {
            value = prop;
            priority = p;
        } else if (prop > value) {
            value = prop;
        }
    }
};

}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property, float defaultValue) {
    // Without a rectangle or object the answer is 0, not `defaultValue`; the default is for an
    // object on which no element has a say.
    if (!rect || !rect->GetGameObject()) return 0;
    Choice choice{defaultValue};
    ForEachElement(rect, [&](const ILayoutElement& element) {
        const int priority = element.LayoutPriority();
        // Asking Wants first spares the call to `property` for an element that could not win
        // anyway.
        if (choice.Wants(priority)) choice.Offer(property(element), priority);
    });
    return choice.value;
}

void LayoutUtility::GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible) {
    // Set before the early return, so the caller gets zeros rather than leftover values for a
    // missing rectangle.
    min = preferred = flexible = 0;
    if (!rect || !rect->GetGameObject()) return;
    // One choice per property, because the deciding element may differ: one at priority 1 can set
    // the minimum, say -1 for the preferred size, and leave that to an image at priority 0.
    Choice minChoice, preferredChoice, flexibleChoice;
    ForEachElement(rect, [&](const ILayoutElement& element) {
        const int p = element.LayoutPriority();
        minChoice.Offer(axis == 0 ? element.MinWidth() : element.MinHeight(), p);
        preferredChoice.Offer(axis == 0 ? element.PreferredWidth() : element.PreferredHeight(), p);
        flexibleChoice.Offer(axis == 0 ? element.FlexibleWidth() : element.FlexibleHeight(), p);
    });
    min = minChoice.value;
    // A minimum of 80 with a preferred size of 50 gives 80.
    preferred = std::max(minChoice.value, preferredChoice.value);
    flexible = flexibleChoice.value;
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0);
}
// Walks the components twice, once per property, then takes the larger, so a minimum from one
// element can lift the preferred width of another.
float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0);
}
float LayoutUtility::GetMinHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}
// The same lift as for the width: the minimum height is the floor, even when it comes from an
// element of lower priority.
float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    return std::max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

// In these three, an axis other than 0 is taken as vertical; the value is not checked.
float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect); }
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

} // namespace engine
