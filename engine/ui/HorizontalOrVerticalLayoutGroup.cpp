/*
 * Measures children and shares out space for both rows and columns. CalcAlongAxis() collects each
 * child's sizes, stores them in measured_ and reports the group's totals; SetChildrenAlongAxis()
 * takes those sizes and totals to position the children. It should follow CalcAlongAxis() for the
 * same axis, because the totals are not worked out again, whereas missing measurements are. Each
 * of the two treats the direction of the line and the direction across it differently.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace engine {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

std::vector<HorizontalOrVerticalLayoutGroup::ChildSizes> HorizontalOrVerticalLayoutGroup::MeasureChildren(int axis) const {
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    std::vector<ChildSizes> out;
    for (const RectTransform* child : RectChildren()) {
        ChildSizes sizes{0, 0, 0};
        if (!controlSize) {
            // An uncontrolled child asks for exactly its current size, so minimum and preferred
            // agree and squeezing cannot change its slot.
            sizes.min = Axis(child->SizeDelta(), axis);
            sizes.preferred = sizes.min;
        } else {
            LayoutUtility::GetSizes(child, axis, sizes.min, sizes.preferred, sizes.flexible);
        }
        // This applies to uncontrolled children too: their slot grows while their own size stays,
        // and alignment places them inside it.
        if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
        out.push_back(sizes);
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? Padding().horizontal() : Padding().vertical());
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line of children: axis 1 for a row, axis 0 for a column.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    measured_[axis] = MeasureChildren(axis);
    const auto& measured = measured_[axis];
    for (const auto& [min, preferred, flexible] : measured) {
        if (alongOtherAxis) {
            // Across the line the children share the same space, so the largest one plus padding
            // decides.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !measured.empty()) {
        // The loop added a gap after each child; the last one has none, so 3 children with spacing
        // 10 keep 20.
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Rect rect = GetRectTransform()->GetRect();
    const float size = axis == 0 ? rect.width : rect.height;
    const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding = static_cast<float>(axis == 0 ? Padding().horizontal() : Padding().vertical());
    const auto& children = RectChildren();
    // Moved out and cleared, so a later call without a new input pass measures again; a differing
    // child count does the same.
    std::vector<ChildSizes> measured = std::move(measured_[axis]);
    measured_[axis].clear();
    if (measured.size() != children.size()) measured = MeasureChildren(axis);
    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform* child = children[i];
            const auto [min, preferred, flexible] = measured[i];
            // With a group size of 200, an inner size of 180 and a preferred size of 100, a child
            // gets 100, or 180 if it is flexible. The minimum wins even where it overflows.
            const float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float startOffset = GetStartOffset(axis, requiredSpace);
            if (controlSize) {
                SetChildAlongAxis(child, axis, startOffset, requiredSpace);
            } else {
                const float offsetInCell = (requiredSpace - Axis(child->SizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? Padding().left : Padding().top);
    float itemFlexibleMultiplier = 0;
    const float surplusSpace = size - GetTotalPreferredSize(axis);
    // Surplus goes to flexible children in proportion: 100 left over and a flexible total of 2
    // give 50 per unit. With no flexible child the whole line is aligned instead.
    if (surplusSpace > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    // 0 gives each child its minimum and 1 its preferred size; totals of 100 and 200 in a space of
    // 150 give 0.5. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const auto [min, preferred, flexible] = measured[i];
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - Axis(child->SizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children keep the
        // spacing the totals were based on.
        pos += childSize + spacing_;
    }
}

} // namespace engine
