#pragma once
// Shortcuts that tween UI rectangles, graphics, canvas groups and world sprites: anchored position,
// size delta, colour and alpha. Each has the tweened component as its target (Tweens::Kill(graphic)
// finds it) and stops, without callbacks, once that component's object is destroyed. A null
// component gives a tween that is already killed (inert).
#include "engine/anim/Tweens.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class SpriteRenderer;

std::shared_ptr<Tweener> TweenAnchorPos(RectTransform* rect, Vector2 endValue, float duration);
std::shared_ptr<Tweener> TweenAnchorPosX(RectTransform* rect, float endValue, float duration);
std::shared_ptr<Tweener> TweenAnchorPosY(RectTransform* rect, float endValue, float duration);
std::shared_ptr<Tweener> TweenSizeDelta(RectTransform* rect, Vector2 endValue, float duration);

std::shared_ptr<Tweener> TweenColor(Graphic* graphic, Color endValue, float duration);
// The colour's alpha only.
std::shared_ptr<Tweener> TweenFade(Graphic* graphic, float endValue, float duration);
std::shared_ptr<Tweener> TweenFade(CanvasGroup* group, float endValue, float duration);
std::shared_ptr<Tweener> TweenColor(SpriteRenderer* sprite, Color endValue, float duration);
std::shared_ptr<Tweener> TweenFade(SpriteRenderer* sprite, float endValue, float duration);

} // namespace engine
