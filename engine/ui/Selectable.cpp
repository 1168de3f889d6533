/*
 * Shows a control's interaction state on its target graphic. Pointer, selection and enable events
 * set flags, CurrentSelectionState ranks them into one state, and DoStateTransition applies that
 * state's tint, sprite or scale, depending on the transition in use. Tints may fade over time and
 * need Update to advance them, while sprites and scales change at once. Before the target or the
 * transition is replaced, Normal is applied through the old one so that its effect does not
 * linger.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Selectable::TintFade::Begin(Graphic* target, Color tint, float seconds, bool instant) {
    graphic = target;
    if (!target) {
        running = false;
        return;
    }
    // Starting from the tint now on show lets a new fade take over an unfinished one without a
    // jump.
    from = target->TintColor();
    to = tint;
    start = Time::UnscaledTotalTime();
    duration = seconds;
    // A running fade has a duration above zero, which Step relies on when it divides.
    running = !instant && seconds > 0 && !(from == to);
    if (!running) target->SetTintColor(to);
}

void Selectable::TintFade::Step() {
    if (!running) return;
    Graphic* target = graphic.Get();
    if (!target) {
        running = false;
        return;
    }
    // Halfway through a 0.1 second fade t is 0.5. The clamp makes a late frame land exactly on the
    // final tint instead of overshooting.
    const float t = std::clamp((Time::UnscaledTotalTime() - start) / duration, 0.0f, 1.0f);
    target->SetTintColor(Color::Lerp(from, to, t));
    if (t >= 1) running = false;
}

void Selectable::Awake() {
    // Once SetTargetGraphic has changed the target, even to null, that choice stands and no
    // graphic is looked up.
    if (!targetChosen_ && !targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // The event system's selection is given up too. interactable_ is already false here, so a
    // state evaluated during that call comes out as Disabled.
    if (!interactable_ && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == GetGameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Selectable::SetTransition(Transition transition) {
    if (transition_ == transition) return;
    // Undo what the old transition did, then show the state the new way.
    DoStateTransition(SelectionState::Normal, true);
    transition_ = transition;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
    spriteState_ = state;
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::SetScales(const ScaleBlock& scales) {
    scales_ = scales;
    EvaluateAndTransitionToSelectionState(true);
}

Graphic* Selectable::TargetGraphic() const { return targetGraphic_.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (graphic == targetGraphic_.Get()) return;
    // Must run while targetGraphic_ is still the old graphic, otherwise that one would keep its
    // state's look. Being instant, it also ends a fade still running on it.
    DoStateTransition(SelectionState::Normal, true);
    targetChosen_ = true;
    targetGraphic_ = graphic;
    EvaluateAndTransitionToSelectionState(true);
}

Image* Selectable::GetImage() const { return dynamic_cast<Image*>(targetGraphic_.Get()); }

// The order of the tests is the priority: a selected control under the pointer shows Selected, and
// Pressed while held down. The flags are still recorded while it is disabled, and count again once
// it is interactable.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// This just asks the event system; hasSelection_ is set in OnSelect.
void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    if (!system || system->currentSelectedGameObject() == GetGameObject()) return;
    system->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnEnable() {
    if (!targetChosen_ && !targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    EventSystem* system = EventSystem::current();
    // OnDisable cleared the flag, so it is read back from the event system, which may still have
    // this object selected.
    hasSelection_ = system && system->currentSelectedGameObject() == GetGameObject();
    EvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable() {
    isPointerInside_ = isPointerDown_ = hasSelection_ = false;
    // Called directly because the evaluating method skips inactive objects and could pick Disabled
    // instead of Normal.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() { fade_.Step(); }

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    if (!IsActive()) return;
    DoStateTransition(CurrentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // These defaults are the Normal look; its null sprite removes the override in DoSpriteSwap.
    Color tint = colors_.normalColor;
    std::shared_ptr<Sprite> sprite;
    float scale = scales_.normalScale;
    switch (state) {
        case SelectionState::Normal: break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            sprite = spriteState_.highlightedSprite;
            scale = scales_.highlightedScale;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            sprite = spriteState_.pressedSprite;
            scale = scales_.pressedScale;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            sprite = spriteState_.selectedSprite;
            scale = scales_.selectedScale;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            sprite = spriteState_.disabledSprite;
            scale = scales_.disabledScale;
            break;
    }
    switch (transition_) {
        case Transition::None: break;
        case Transition::ColorTint: {
            // The multiplier applies to alpha as well, and StartColorTween caps the result: 0.4
            // times 2 gives 0.8, but 0.7 times 2 ends at 1. A multiplier below 1 counts as 1.
            const float m = std::clamp(colors_.colorMultiplier, 1.0f, 5.0f);
            StartColorTween({tint.r * m, tint.g * m, tint.b * m, tint.a * m}, instant);
            break;
        }
        case Transition::SpriteSwap: DoSpriteSwap(sprite); break;
        case Transition::Scale: DoScale(scale); break;
    }
}

void Selectable::StartColorTween(Color target, bool instant) {
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    target = {clamp01(target.r), clamp01(target.g), clamp01(target.b), clamp01(target.a)};
    fade_.Begin(targetGraphic_.Get(), target, colors_.fadeDuration, instant);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    // No state sprite: the image shows its own sprite again.
    if (Image* image = GetImage()) image->SetOverrideSprite(sprite);
}

void Selectable::DoScale(float scale) {
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic) return;
    Transform* t = graphic->GetTransform();
    // The base is read only while no state scale is applied, so factors do not pile up: from base
    // 2, a factor of 1.1 gives 2.2 and a following 0.9 gives 1.8, not 1.98. Returning to factor 1
    // restores the base and lets the next change read it afresh.
    if (!scaled_) baseScale_ = t->LocalScale();
    t->SetLocalScale(baseScale_ * scale);
    scaled_ = scale != 1;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // With navigation mode None a press does not take the selection. Pressed is evaluated after
    // selecting and outranks Selected, so it is the state shown until release.
    if (IsInteractable() && navigation_.mode != Navigation::Mode::None) Select();
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

} // namespace engine
