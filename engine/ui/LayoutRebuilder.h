#pragma once
#include <functional>

namespace engine {

class RectTransform;

// Redoes layouts. Components mark the rectangle whose layout inputs changed; the topmost layout
// group above it becomes the root to rebuild, and every marked root is rebuilt once, in the frame's
// render phase before anything is drawn (parents first). A rebuild computes sizes bottom-up and
// places top-down, horizontally first; marks made while a rebuild runs are dropped, since the
// rebuild is already visiting that tree. Layout groups also notice children that were added,
// removed, shown, hidden or resized since the last frame.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out the tree under `layoutRoot` now.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Rebuilds every marked root now (the render phase does it every frame).
    static void RebuildPending();
    static bool IsRebuilding();
};

} // namespace engine
