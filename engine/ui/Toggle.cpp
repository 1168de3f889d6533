/*
 * Holds an on/off state, flips it on a left click or submit, and keeps it in step with a group.
 * Input runs through InternalToggle to Set, which stores the state, lets the group turn the others
 * off, starts the checkmark fade and calls the listeners last. Update advances that fade.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
constexpr float kCheckFadeSeconds = 0.1f;
}

ToggleGroup* Toggle::Group() const { return group_.Get(); }

void Toggle::RemapReferences(const CopyMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(group_);
    map.Remap(graphic_);
    onValueChanged.RemapForCopy(map);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group) old->UnregisterToggle(this);
    group_ = group;
    // An inactive toggle only remembers its group; OnEnable registers it later.
    if (group && IsActive()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    PlayEffect(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = group_.Get()) {
        // Registration comes first because NotifyToggleOn rejects a toggle that is not in the
        // group's list.
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = group_.Get()) group->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

void Toggle::Update() {
    Selectable::Update();
    checkFade_.Step();
}

void Toggle::Set(bool value, bool sendCallback) {
    // Also ends the group's round of switching off: toggles already off return here without a
    // callback.
    if (isOn_ == value) return;
    // Stored before the group is asked, so AnyTogglesOn counts the new state. With A on, turning B
    // on makes the group switch A off, and A stays off because B already counts as on.
    isOn_ = value;
    ToggleGroup* group = group_.Get();
    if (group && group->IsActiveAndEnabled() && IsActive()) {
        // The last toggle on stays on when the group does not allow switching off.
        if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            isOn_ = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    // Sends isOn_, not value, since the group may have turned it back on.
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    Graphic* graphic = graphic_.Get();
    if (!graphic) return;
    Color tint = graphic->TintColor();
    // Only alpha fades; the graphic's own red, green and blue are kept.
    tint.a = isOn_ ? 1.0f : 0.0f;
    checkFade_.Begin(graphic, tint, kCheckFadeSeconds, instant || !IsActive());
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

} // namespace engine
