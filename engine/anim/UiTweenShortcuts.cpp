/*
 * Turns a property of a UI component or sprite into a tween by supplying a getter and a setter for
 * it. Each shortcut goes through Make, which gives an inert tween for a null component and
 * otherwise calls detail::ComponentTween, where both functions are wrapped to run only while the
 * component exists. Setters for one axis or for alpha read the present value on every step and
 * replace only their part, so tweens of different parts can share a component.
 */
#include "engine/anim/UiTweenShortcuts.h"

#include "engine/anim/detail/ComponentTween.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine {
namespace {

// A value tween of `target` read and written through `get` and `set`.
template <class C, class T, class Get, class Set>
std::shared_ptr<Tweener> Make(C* target, const char* what, T end, float duration, Get get, Set set) {
    // The null test comes first because ComponentTween requires a live target. Callers get a tween
    // object either way and can chain calls on it; `what` is used only in the warning, as in
    // "TweenFade: nothing to tween".
    if (!target) return detail::InertTween(std::string(what) + ": nothing to tween");
    return detail::ComponentTween(target, end, duration, get, set);
}

}  // namespace

// Writes both axes on every step, so together with a one-axis tween of the same rectangle the one
// that steps later decides that axis.
std::shared_ptr<Tweener> TweenAnchorPos(RectTransform* rect, Vector2 end, float d) {
    return Make(rect, "TweenAnchorPos", end, d, [](RectTransform* r) { return r->AnchoredPosition(); },
                [](RectTransform* r, Vector2 v) { r->SetAnchoredPosition(v); });
}

// y is read afresh on each step, not remembered from the start: if another tween has brought y to
// 40 when this one reaches x = 50, it writes {50, 40}.
std::shared_ptr<Tweener> TweenAnchorPosX(RectTransform* rect, float end, float d) {
    return Make(rect, "TweenAnchorPosX", end, d, [](RectTransform* r) { return r->AnchoredPosition().x; },
                [](RectTransform* r, float x) { r->SetAnchoredPosition({x, r->AnchoredPosition().y}); });
}

std::shared_ptr<Tweener> TweenAnchorPosY(RectTransform* rect, float end, float d) {
    return Make(rect, "TweenAnchorPosY", end, d, [](RectTransform* r) { return r->AnchoredPosition().y; },
                [](RectTransform* r, float y) { r->SetAnchoredPosition({r->AnchoredPosition().x, y}); });
}

std::shared_ptr<Tweener> TweenSizeDelta(RectTransform* rect, Vector2 end, float d) {
    return Make(rect, "TweenSizeDelta", end, d, [](RectTransform* r) { return r->SizeDelta(); },
                [](RectTransform* r, Vector2 v) { r->SetSizeDelta(v); });
}

std::shared_ptr<Tweener> TweenColor(Graphic* graphic, Color end, float d) {
    return Make(graphic, "TweenColor", end, d, [](Graphic* g) { return g->GetColor(); },
                [](Graphic* g, Color c) { g->SetColor(c); });
}

std::shared_ptr<Tweener> TweenFade(Graphic* graphic, float end, float d) {
    return Make(graphic, "TweenFade", end, d, [](Graphic* g) { return g->GetColor().a; },
                [](Graphic* g, float a) {
                    // Red, green and blue are taken from the present colour. A TweenColor on the
                    // same graphic writes alpha as well, so the later of the two to step decides
                    // it.
                    Color c = g->GetColor();
                    c.a = a;
                    g->SetColor(c);
                });
}

std::shared_ptr<Tweener> TweenFade(CanvasGroup* group, float end, float d) {
    return Make(group, "TweenFade", end, d, [](CanvasGroup* g) { return g->Alpha(); },
                [](CanvasGroup* g, float a) { g->SetAlpha(a); });
}

std::shared_ptr<Tweener> TweenColor(SpriteRenderer* sprite, Color end, float d) {
    return Make(sprite, "TweenColor", end, d, [](SpriteRenderer* s) { return s->GetColor(); },
                [](SpriteRenderer* s, Color c) { s->SetColor(c); });
}

std::shared_ptr<Tweener> TweenFade(SpriteRenderer* sprite, float end, float d) {
    return Make(sprite, "TweenFade", end, d, [](SpriteRenderer* s) { return s->GetColor().a; },
                [](SpriteRenderer* s, float a) {
                    // Reading the colour back on each step lets a change of the sprite's red,
                    // green or blue made during the fade survive.
                    Color c = s->GetColor();
                    c.a = a;
                    s->SetColor(c);
                });
}

} // namespace engine
