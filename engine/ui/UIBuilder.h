#pragma once
#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class GameObject;
}

// Building UI trees in code, for the templates of views and objects. Every object made here has a
// RectTransform anchored at its parent's centre, sits on the "UI" layer (5) and is returned as the
// scene object (ReferenceCollector keeps scene objects). Positions and sizes are in canvas units.
namespace engine::ui {

constexpr int kUILayer = 5;

// A root canvas (screen-space overlay until a view stack points it at its camera) with a scaler for
// the 720 x 1280 reference screen, matching width.
GameObject* MakeCanvasRoot(const std::string& name, int sortingOrder = 0);
// An empty rectangle.
GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 anchoredPosition = {}, Vector2 size = {100, 100});
// A rectangle stretched over its whole parent.
GameObject* MakeStretched(GameObject* parent, const std::string& name);
// An image of the sprite at `spritePath` (Resources; missing art becomes placeholder art); a zero
// size means the sprite's native size. An empty path makes a plain white image.
GameObject* MakeImage(GameObject* parent, const std::string& name, const std::string& spritePath,
                      Vector2 anchoredPosition = {}, Vector2 size = {});
// A centred text in white.
GameObject* MakeText(GameObject* parent, const std::string& name, Vector2 anchoredPosition, Vector2 size, int fontSize,
                     const std::string& text = {});

} // namespace engine::ui
