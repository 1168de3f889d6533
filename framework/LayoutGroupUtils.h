#pragma once
#include "engine/ui/HorizontalLayoutGroup.h"

namespace fw {

// Sets up a row layout in one call: inner margins left and right, children centred, the two
// child-control switches, and children expanded in both directions.
class LayoutGroupUtils {
public:
    static void SetHorizontalLayoutGroup(engine::HorizontalLayoutGroup* group, int left, int right, bool childControlWidth,
                                         bool childControlHeight);
};

} // namespace fw
