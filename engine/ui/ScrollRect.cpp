/*
 * Moves a content rectangle within a view by drags, the wheel, scrollbars or code, and brings it
 * back when it passes an edge. CalculateOffset works from viewBounds_ and contentBounds_ as
 * UpdateBounds last left them, so UpdateBounds has to run before it. Drags and the wheel place the
 * content at once, and LateUpdate adds the spring and the inertia, measures the velocity during a
 * drag, and tells scrollbars and listeners when something differs from the values UpdatePrevData
 * saved. Scrollbars act on the content through SetNormalizedPosition.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far the content goes when dragged `overStretching` past its edge: less and less.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the input and approaches viewSize without reaching it. For 100
    // in a view of 200 it is (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

// An unset or destroyed viewport falls back to this object's own rectangle.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = viewport_.Get()) return viewport;
    return GetRectTransform();
}

Scrollbar* ScrollRect::HorizontalScrollbar() const { return horizontalScrollbar_.Get(); }
Scrollbar* ScrollRect::VerticalScrollbar() const { return verticalScrollbar_.Get(); }

void ScrollRect::HookScrollbar(Scrollbar* scrollbar, int axis) {
    Ref<ScrollRect> self(this);
    int& listener = axis == 0 ? horizontalListener_ : verticalListener_;
    Ref<Scrollbar>& current = axis == 0 ? horizontalScrollbar_ : verticalScrollbar_;
    // A listener id of 0 means not hooked. The old hook goes first, so setting the same scrollbar
    // twice doesn't leave two listeners on it.
    if (Scrollbar* old = current.Get(); old && listener) old->onValueChanged.Remove(listener);
    listener = 0;
    current = scrollbar;
    if (!scrollbar) return;
    // The listener looks the view up through its Ref on each call and does nothing once the view
    // is gone.
    listener = scrollbar->onValueChanged.Add(self, [self, axis](float value) {
        if (ScrollRect* view = self.Get()) view->SetNormalizedPosition(value, axis);
    });
    // Brings the new scrollbar to the current size and position now, without waiting for the
    // content to move.
    UpdateBounds();
    UpdateScrollbars(CalculateOffset({}));
}

std::shared_ptr<Component> ScrollRect::CopyComponent() const {
    auto copy = std::make_shared<ScrollRect>(*this);
    // These ids name listeners that the original added. If the copy kept them, HookScrollbar on
    // the copy could remove the original's listener.
    copy->horizontalListener_ = copy->verticalListener_ = 0;
    copy->velocity_ = {};
    copy->dragging_ = copy->scrolling_ = false;
    copy->pointerStartLocalCursor_ = copy->contentStartPosition_ = {};
    copy->viewBounds_ = copy->contentBounds_ = copy->prevViewBounds_ = copy->prevContentBounds_ = {};
    copy->prevPosition_ = {};
    // Makes the copy's first LateUpdate report its position, whatever the original had already
    // reported.
    copy->hasPrev_ = false;
    return copy;
}

void ScrollRect::RemapReferences(const CopyMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
    onValueChanged.RemapForCopy(map);
    // The original's hooks on its bars stay its own: the copy hooks the bars it now points at.
    Scrollbar* horizontal = map.Remap(horizontalScrollbar_.Get());
    Scrollbar* vertical = map.Remap(verticalScrollbar_.Get());
    // Cleared before hooking, so HookScrollbar finds no old scrollbar to unhook.
    horizontalScrollbar_ = verticalScrollbar_ = nullptr;
    if (horizontal) HookScrollbar(horizontal, 0);
    if (vertical) HookScrollbar(vertical, 1);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) { HookScrollbar(scrollbar, 0); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) { HookScrollbar(scrollbar, 1); }

void ScrollRect::OnEnable() {
    // The first LateUpdate after enabling then reports the position again and takes no velocity
    // from a position saved before the disable.
    hasPrev_ = false;
    velocity_ = {};
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling may get no end event, and a flag left set would keep LateUpdate
    // from springing or coasting.
    dragging_ = scrolling_ = false;
    velocity_ = {};
}

// Does nothing during a rebuild, so a call from inside the layout pass doesn't start another one.
void ScrollRect::EnsureLayoutHasRebuilt() {
    // The content's size may wait for this frame's layout pass; positions need it now.
    if (RectTransform* content = content_.Get(); content && !LayoutRebuilder::IsRebuilding()) LayoutRebuilder::RebuildPending();
}

ScrollRect::Bounds ScrollRect::GetBounds() const {
    RectTransform* content = content_.Get();
    RectTransform* view = ViewRect();
    if (!content || !view) return {};
    // The corners go through world space into the view's space, so scaled or rotated content gives
    // the axis-aligned box around it.
    const auto corners = content->GetWorldCorners();
    // Starting from the opposite extremes lets the first corner replace both values.
    Vector2 vmin{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 vmax{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const auto& corner : corners) {
        const Vector2 p(view->InverseTransformPoint(corner));
        vmin = {std::min(vmin.x, p.x), std::min(vmin.y, p.y)};
        vmax = {std::max(vmax.x, p.x), std::max(vmax.y, p.y)};
    }
    return {vmin, vmax};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    if (!view) return;
    const Rect r = view->GetRect();
    viewBounds_ = {r.position(), r.position() + r.size()};
    contentBounds_ = GetBounds();
    RectTransform* content = content_.Get();
    if (!content) return;
    // Content smaller than the view counts as the view's size, placed around its pivot.
    Vector2 contentSize = contentBounds_.size();
    Vector2 contentPos = contentBounds_.center();
    const Vector2 pivot = content->Pivot();
    // Positive on an axis where the view is larger than the content.
    const Vector2 excess = viewBounds_.size() - contentSize;
    if (excess.x > 0) {
        contentPos.x -= excess.x * (pivot.x - 0.5f);
        contentSize.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        // View height 100, content from -60 to 0 and pivot 1: the excess is 40, the centre moves
        // from -30 to -50, and the bounds become -100 to 0. The top edge stays, so short content
        // rests at the top.
        contentPos.y -= excess.y * (pivot.y - 0.5f);
        contentSize.y = viewBounds_.size().y;
    }
    contentBounds_ = {contentPos - contentSize * 0.5f, contentPos + contentSize * 0.5f};
}

// Returns the correction that brings the content back to the edge after a trial move by delta. It
// is zero on an axis that doesn't scroll or where the content still covers the view.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        // View 0 to 100 and content 0 to 300 moved by 20 leave a gap at the low side, and the
        // result is -20. The small tolerance keeps rounding errors from counting as overshoot.
        const float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    // A locked axis keeps its present coordinate, whatever the caller worked out for it.
    if (!horizontal_) position.x = content->AnchoredPosition().x;
    if (!vertical_) position.y = content->AnchoredPosition().y;
    if (!(position == content->AnchoredPosition())) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // A press stops content that is still coasting, even when no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    UpdateBounds();
    pointerStartLocalCursor_ = {};
    // Uses the press camera as OnDrag does, so both cursor points are in the same space and can be
    // subtracted.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, eventData.pressEventCamera(),
                                                             pointerStartLocalCursor_);
    // OnDrag works from this start and the total pointer movement, not from frame to frame, so
    // errors don't add up and the content follows back when the pointer returns.
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, and LateUpdate carries on with it when inertia is on.
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, eventData.pressEventCamera(),
                                                                  localCursor))
        return;
    UpdateBounds();
    const Vector2 pointerDelta = localCursor - pointerStartLocalCursor_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    // Past the edges the content follows the finger less and less (elastic) or not at all (clamped).
    const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // This puts the content exactly at the edge. The elastic case then lets part of the overshoot
    // back in: pulled 100 past the edge of a 200 wide view, the offset is -100 and the content
    // ends about 43 past the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x = position.x - RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y = position.y - RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActive() || !content_) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = data.scrollDelta;
    // Wheel down is positive, while in the UI up is positive.
    delta.y *= -1;
    // A view that scrolls along one axis takes the stronger of the two wheel directions, so an
    // ordinary wheel can also move a horizontal list. A delta of (3, -1) in a vertical view
    // becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Read by LateUpdate, which makes the spring slower in a frame with wheel input.
    if (data.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->AnchoredPosition();
    position += delta * scrollSensitivity_;
    // Elastic content may pass the edge here, and the spring in LateUpdate brings it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float deltaTime = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // The pointer owns the position during a drag, so neither spring nor inertia may move the
    // content then.
    if (deltaTime > 0 && !dragging_ && (!(offset == Vector2::zero()) || !(velocity_ == Vector2::zero()))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled alone: one can spring back while the other still coasts.
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                float smooth = elasticity_;
                // A longer smoothing time weakens the pull back, so the spring works less against
                // the wheel.
                if (scrolling_) smooth *= 3.0f;
                // The target is the edge, which is the present position plus the offset. The speed
                // goes in and comes out, so the motion left from a drag runs on into the spring.
                At(position, axis) = Mathf::SmoothDamp(At(content->AnchoredPosition(), axis),
                                                At(content->AnchoredPosition(), axis) + At(offset, axis), speed, smooth, deltaTime);
                // Cuts off the slow tail, so the motion comes to an end instead of creeping on.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: at 0.25 a half-second step keeps half, and two such steps keep a quarter.
                At(velocity_, axis) *= std::pow(decelerationRate_, deltaTime);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * deltaTime;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // Coasting may carry the content over the edge within this step, so the new position
            // is corrected before it is set.
            const Vector2 clampOffset = CalculateOffset(position - content->AnchoredPosition());
            position += clampOffset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && hasPrev_ && deltaTime > 0) {
        // Needs a saved position, or the first frame would measure a jump from nowhere.
        const Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) / deltaTime;
        // Blends in the new reading to smooth out uneven pointer movement: a frame of 0.02 s takes
        // a fifth of it.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, deltaTime * 10);
    }
    // A resized view or content counts as a change too, since it alters the normalized position
    // without any movement.
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(content->AnchoredPosition() == prevPosition_)) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(NormalizedPosition());
        UpdatePrevData();
    }
    // The wheel flag lasts until the end of this LateUpdate.
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    RectTransform* content = content_.Get();
    prevPosition_ = content ? content->AnchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* bar = horizontalScrollbar_.Get()) {
        // The handle shows the visible share of the content: a view of 100 over 400 gives 0.25,
        // and an overshoot of 20 shrinks it to 0.2.
        const float size = contentBounds_.size().x > 0
                               ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / contentBounds_.size().x)
                               : 1;
        bar->SetSize(size);
        // Set without notifying, or the scrollbar would call SetNormalizedPosition in return and
        // could stop the motion.
        bar->SetValueWithoutNotify(HorizontalNormalizedPosition());
    }
    if (Scrollbar* bar = verticalScrollbar_.Get()) {
        const float size = contentBounds_.size().y > 0
                               ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / contentBounds_.size().y)
                               : 1;
        bar->SetSize(size);
        bar->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
}

float ScrollRect::HorizontalNormalizedPosition() {
    UpdateBounds();
    const float content = contentBounds_.size().x, view = viewBounds_.size().x;
    // Content no larger than the view has no scroll range to divide by, so the answer is one of
    // the two ends.
    if (content <= view || Mathf::Approximately(content, view)) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // View 0 to 100 and content -50 to 250 give 50 / 200 = 0.25.
    return (viewBounds_.min.x - contentBounds_.min.x) / (content - view);
}

float ScrollRect::VerticalNormalizedPosition() {
    UpdateBounds();
    const float content = contentBounds_.size().y, view = viewBounds_.size().y;
    if (content <= view || Mathf::Approximately(content, view)) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    // 0 means the bottom edges meet and 1 means the top edges do.
    return (viewBounds_.min.y - contentBounds_.min.y) / (content - view);
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hiddenLength = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // Where the content's low edge has to be for this value. View 0 to 100, content 0 to 300 and
    // value 0.5 hide 200 and ask for -100, so the content moves by -100.
    const float contentBoundsMinPosition = At(viewBounds_.min, axis) - value * hiddenLength;
    Vector3 local = content->LocalPosition();
    float& coordinate = axis == 0 ? local.x : local.y;
    const float newPosition = coordinate + contentBoundsMinPosition - At(contentBounds_.min, axis);
    // Differences this small are ignored, so a value that matches the present position neither
    // moves the content nor stops it.
    if (std::fabs(coordinate - newPosition) > 0.01f) {
        coordinate = newPosition;
        content->SetLocalPosition(local);
        // A jump ends the motion on this axis, or inertia would carry the content away from the
        // requested place.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

} // namespace engine
