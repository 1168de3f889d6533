/*
 * Padding is read, altered and written back as a whole, so the top and bottom margins the group
 * already had are kept; a null group is left alone.
 */
#include "framework/LayoutGroupUtils.h"

namespace fw {

void LayoutGroupUtils::SetHorizontalLayoutGroup(engine::HorizontalLayoutGroup* group, int left, int right,
                                                bool childControlWidth, bool childControlHeight) {
    if (!group) return;
    engine::RectOffset padding = group->Padding();
    padding.left = left;
    padding.right = right;
    group->SetPadding(padding);
    group->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    group->SetChildControlWidth(childControlWidth);
    group->SetChildControlHeight(childControlHeight);
    group->SetChildForceExpandWidth(true);
    group->SetChildForceExpandHeight(true);
}

} // namespace fw
