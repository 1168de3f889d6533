/*
 * Turns a value from 0 to 1 into handle anchors, and pointer positions back into values. New
 * values go through Set, which stores them, moves the handle and then tells listeners. A press
 * steps the handle towards the pointer, and Update repeats the step until the handle gets there,
 * the button is released or a drag begins. OnDrag then sets the value, using the grab offset
 * recorded by OnBeginDrag.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Scrollbar::ContainerRect() const {
    RectTransform* handle = handleRect_.Get();
    return handle ? dynamic_cast<RectTransform*>(handle->Parent()) : nullptr;
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

// Stepping is applied on reading, so value_ keeps the unrounded number. With 5 steps, 0.3 reads as
// round(1.2) / 4 = 0.25.
float Scrollbar::Value() const {
    float v = value_;
    if (numberOfSteps_ > 1) v = Mathf::Round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::SetSize(float size) {
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = steps < 0 ? 0 : steps;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool sendCallback) {
    const float before = Value();
    value_ = Mathf::Clamp01(value);
    // Stepped values are compared: with 5 steps, going from 0.25 to 0.3 stores 0.3 but calls no
    // listener. A listener that sets the value it was just given also stops here, which prevents
    // endless callbacks.
    if (before == Value()) return;
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(Value());
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange() {
    Selectable::OnRectTransformDimensionsChange();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.Get();
    if (!handle || !ContainerRect()) return;
    Vector2 anchorMin = Vector2::zero(), anchorMax = Vector2::one();
    // The handle travels over the part it does not cover. Size 0.2 and value 0.25 give 0.25 * 0.8
    // = 0.2, so the anchors are 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movement = Mathf::Clamp01(Value()) * (1 - size_);
    float& minA = Axis() == 0 ? anchorMin.x : anchorMin.y;
    float& maxA = Axis() == 0 ? anchorMax.x : anchorMax.y;
    if (ReverseValue()) {
        minA = 1 - movement - size_;
        maxA = 1 - movement;
    } else {
        minA = movement;
        maxA = movement + size_;
    }
    if (!(handle->AnchorMin() == anchorMin)) handle->SetAnchorMin(anchorMin);
    if (!(handle->AnchorMax() == anchorMax)) handle->SetAnchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    RectTransform* container = ContainerRect();
    RectTransform* handle = handleRect_.Get();
    if (!container || !handle) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, eventData.position, eventData.pressEventCamera(),
                                                                  localCursor))
        return;
    const Rect containerRect = container->GetRect();
    const Rect handleRect = handle->GetRect();
    const Vector2 centreFromCorner = localCursor - offset_ - containerRect.position();
    // Size without SizeDelta is the span between the anchors; half of it leads from the centre to
    // the corner. In a parent 100 wide with size 0.2, a centre at 50 gives corner 40, and 40 / 80
    // = 0.5.
    const Vector2 handleCorner = centreFromCorner - (handleRect.size() - handle->SizeDelta()) * 0.5f;
    const float parentSize = Axis() == 0 ? containerRect.width : containerRect.height;
    const float remaining = parentSize * (1 - size_);
    if (remaining <= 0) return;
    const float along = (Axis() == 0 ? handleCorner.x : handleCorner.y) / remaining;
    Set(Mathf::Clamp01(ReverseValue() ? 1 - along : along), true);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    pressedBeside_ = false;
    if (!MayDrag(eventData) || !ContainerRect()) return;
    offset_ = Vector2::zero();
    RectTransform* handle = handleRect_.Get();
    // Uses the press position, since the pointer may have moved before the drag began. Keeping the
    // grab point's distance from the handle's centre stops the handle from jumping; a press off
    // the handle leaves zero, which centres it on the pointer.
    const Vector2 pressed = eventData.pointerPressRaycast.screenPosition;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, pressed, eventData.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, pressed, eventData.pressEventCamera(), local))
            offset_ = local - handle->GetRect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData) || !ContainerRect()) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Set before it is known where the press landed; StepTowardsPointer clears it if that was on
    // the handle. Point and camera are kept because Update gets no event data.
    pressedBeside_ = true;
    pressPoint_ = eventData.position;
    pressCamera_ = eventData.enterEventCamera();
    StepTowardsPointer();
}

void Scrollbar::OnPointerUp(PointerEventData& eventData) {
    pressedBeside_ = false;
    Selectable::OnPointerUp(eventData);
}

void Scrollbar::Update() {
    Selectable::Update();
    // One step a frame: the press itself made this frame's.
    if (pressedBeside_ && lastStepFrame_ != Time::FrameCount()) StepTowardsPointer();
}

void Scrollbar::StepTowardsPointer() {
    RectTransform* handle = handleRect_.Get();
    if (!handle || !pressedBeside_) return;
    Camera* camera = pressCamera_.Get();
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, pressPoint_, camera)) {
        pressedBeside_ = false;  // the handle is under the pointer: from here on it is a drag
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, pressPoint_, camera, local)) return;
    lastStepFrame_ = Time::FrameCount();
    const float axisCoordinate = Axis() == 0 ? local.x : local.y;
    // Negative means left of or below the handle's pivot, so a lower value unless the direction is
    // reversed. From 0.5 with size 0.2 the step gives 0.3 or 0.7; Set clamps at the ends.
    const bool towardsLess = (axisCoordinate < 0) != ReverseValue();
    Set(towardsLess ? Value() - size_ : Value() + size_, true);
}

} // namespace engine
