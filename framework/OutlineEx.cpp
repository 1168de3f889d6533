/*
 * Applies the colour and width once, at start, so changing either field later does not alter the
 * outlines already added.
 */
#include "framework/OutlineEx.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Outline.h"

namespace fw {

void OutlineEx::Start() {
    // The division drops the remainder: a width of 8 gives a distance of 2, and a width of 2 gives
    // 0.
    const float distance = static_cast<float>(OutlineWidth / 3);
    for (int i = 0; i < 2; ++i) {
        auto* outline = GetGameObject()->AddComponent<engine::Outline>();
        outline->SetEffectColor(OutlineColor);
        outline->SetEffectDistance({distance, distance});
    }
}

} // namespace fw
