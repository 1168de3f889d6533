#pragma once

namespace engine {

class Canvas;

// Draws canvases for the renderer: each batch (a root canvas, or a nested one that overrides
// sorting) is an item of the frame's one draw order, sorted with the world renderers of its camera.
// Graphics draw in hierarchy order within their batch, under their groups' alpha, clipping and masks.
class CanvasDrawing {
public:
    // Draws one batch now with the projector of the pass being drawn.
    static void Draw(Canvas* canvas);
};

} // namespace engine
