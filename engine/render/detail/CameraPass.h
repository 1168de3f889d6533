#pragma once
// Drawing the passes of a frame: each camera's clear and its sorted items (onto the screen or into
// its target texture), and the overlay pass; shared by the render sources only.
#include "engine/render/DrawList.h"

namespace engine::detail {

// Draws one camera's pass onto the screen frame or into the camera's target texture.
void DrawCameraPass(const DrawPass& pass);
// Draws the overlay pass onto the screen frame.
void DrawOverlayPass(const DrawPass& pass);

} // namespace engine::detail
