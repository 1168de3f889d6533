/*
 * Small behaviours for page templates, each driven by engine callbacks on its own object: a
 * bottom-of-list signal, a click pass-through, a delayed fade, a pop-in and a canvas match.
 */
#include "sdk/core/JQWidgets.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/UiTweenShortcuts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace sdk {

void JQScrollRectControl::Start() { billItemScrollRect = GetComponent<engine::ScrollRect>(); }

void JQScrollRectControl::OnEndDrag(engine::PointerEventData&) {
    auto* scroll = billItemScrollRect.Get();
    if (!scroll) return;
    // The small tolerance absorbs float error around 0, the bottom. OnBottom is tested first
    // because calling an empty std::function throws.
    if (scroll->VerticalNormalizedPosition() < 0.001f && OnBottom) OnBottom();
}

void JQPassClickButton::OnPointerClick(engine::PointerEventData& eventData) {
    auto* events = engine::EventSystem::current();
    if (!events) return;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(eventData, hits);
    engine::GameObject* self = GetGameObject();
    for (const auto& hit : hits) {
        engine::GameObject* target = hit.gameObject.Get();
        // Skipping itself keeps the click from being sent back to this handler without end. The
        // first other hit ends the search.
        if (!target || target == self) continue;
        engine::ExecuteEvents::Execute(target, eventData, engine::ExecuteEvents::pointerClickHandler);
        return;
    }
}

void JQNoThanksFade::Start() {
    if (!image) image = GetComponent<engine::Image>();
    auto* target = image.Get();
    if (!target) return;
    target->SetColor({1, 1, 1, 0});
    engine::TweenColor(target, {1, 1, 1, 1}, 0.5f)->SetDelay(static_cast<float>(noThankDelayTime));
}

void JQNoThanksFade::OnDisable() {
    if (auto* target = image.Get()) engine::Tweens::Kill(target);
}

void JQViewAni::OnEnable() {
    if (viewType != ViewAniType::Scale_Outback) return;
    auto* transform = GetGameObject()->GetTransform();
    // The scale is set before the tween is made, so each enabling grows from 0.85 again.
    transform->SetLocalScale({0.85f, 0.85f, 0.85f});
    engine::TweenScale(transform, 1.0f, 0.5f)->SetEase(engine::Ease::OutBack);
}

void JQViewAdjust::Awake() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    // Both sides are cast because integer division would give 0 on a portrait screen. 1080x2400
    // gives 0.45 and matches width; 1080x1920 gives 0.5625, just above the limit, and matches
    // height.
    const float ratio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    scaler->SetMatchWidthOrHeight(ratio < NarrowRatio ? 0.0f : 1.0f);
}

} // namespace sdk
