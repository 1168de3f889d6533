#include "framework/ButtonCustom.h"

#include "engine/anim/TweenShortcuts.h"

namespace fw {

void ButtonCustom::OnPointerDown(engine::PointerEventData& eventData) {
    engine::Button::OnPointerDown(eventData);
    if (isOpenClickScale) engine::TweenScale(GetTransform(), pressScale, scaleDuration);
}

void ButtonCustom::OnPointerUp(engine::PointerEventData& eventData) {
    engine::Button::OnPointerUp(eventData);
    // Only a button that shrank grows back: others keep whatever scale their view gave them.
    if (isOpenClickScale) engine::TweenScale(GetTransform(), engine::Vector3::one(), scaleDuration);
}

} // namespace fw
