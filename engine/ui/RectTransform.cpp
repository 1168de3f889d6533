/*
 * Derives rectangles and local positions on demand from the anchors, pivot, anchored position and
 * size delta, asking up the chain of parents for their rectangles. Setters store their value, mark
 * the transform changed and then compare the new rectangle with notifiedRect_, the last one
 * announced. Only a difference reaches the UI behaviours, and from there the news goes down the
 * children for as long as their rectangles change too.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/ui/UIBehaviour.h"

#include <functional>

namespace engine {
namespace {

template <class Fn>
void ForEachUIBehaviour(GameObject* object, Fn&& fn) {
    auto components = object->Components();  // a handler may add or remove components
    for (const auto& c : components)
        // Components of a tree still being built (inside a batch) hear nothing before their Awake.
        if (auto* ui = dynamic_cast<UIBehaviour*>(c.get());
            ui && !ui->IsDestroyed() && ui->IsActiveAndEnabled() && !detail::Lifecycle::PendingBatch(ui))
            fn(ui);
}

// A child with a plain transform ends the walk. Rectangles below it anchor to a zero rect, so no
// change above can resize them.
void NotifySubtree(GameObject* object) {
    if (auto* rt = dynamic_cast<RectTransform*>(object->GetTransform())) rt->NotifyDimensionsChanged();
}

}  // namespace

Rect RectTransform::ParentRect() const {
    auto* parent = dynamic_cast<const RectTransform*>(Parent());
    return parent ? parent->GetRect() : Rect{};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give a width of 180, and a
    // pivot of 0.5 then puts x at -90.
    const Vector2 size{(anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x,
                       (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y};
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// The reference point lies between the anchors at the pivot's fraction. For a parent from -100 to
// 100 with anchors 0 and 1 and pivot 0.25 it is x = -50, and the anchored position is added to
// that.
Vector3 RectTransform::LocalPositionIn(const Rect& p) const {
    const float minX = p.x + anchorMin_.x * p.width, maxX = p.x + anchorMax_.x * p.width;
    const float minY = p.y + anchorMin_.y * p.height, maxY = p.y + anchorMax_.y * p.height;
    return {minX + (maxX - minX) * pivot_.x + anchoredPosition_.x, minY + (maxY - minY) * pivot_.y + anchoredPosition_.y,
            LocalZ()};
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }
Vector3 RectTransform::LocalPosition() const { return LocalPositionIn(ParentRect()); }

void RectTransform::SetLocalPosition(Vector3 p) {
    // Taking the anchored position back out of the derived position leaves the anchor reference
    // point, which is what the new position is measured from.
    const Vector3 reference = LocalPositionIn(ParentRect()) - Vector3(anchoredPosition_.x, anchoredPosition_.y, LocalZ());
    anchoredPosition_ = {p.x - reference.x, p.y - reference.y};
    // The base transform stores just z here, since x and y are derived from the anchored position.
    Transform::SetLocalPosition({0, 0, p.z});
    Changed();
}

// SetLocalPosition with the parent's rectangle as the space read it: the same values, without
// deriving the parent's rectangle (and its parents') twice per child.
void RectTransform::SetLocalPositionIn(const ParentSpace& space, Vector3 p) {
    const Rect& parentRect = space.ChildRect();
    const Vector3 reference = LocalPositionIn(parentRect) - Vector3(anchoredPosition_.x, anchoredPosition_.y, LocalZ());
    anchoredPosition_ = {p.x - reference.x, p.y - reference.y};
    Transform::SetLocalPosition({0, 0, p.z});
    MarkChanged();
    GameObject* object = GetGameObject();
    // NotifyIfChanged uses the object without checking it, so the check belongs here.
    if (object && !object->IsDestroyed()) NotifyIfChanged(RectIn(parentRect));
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    anchoredPosition_ = {v.x, v.y};
    Transform::SetLocalPosition({0, 0, v.z});
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and an offset of 10, the size becomes 90 and the position moves by 5, so the upper-right
    // offset stays at 5 + 45 = 50.
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    // The mirror case: the size grows by the offset and the pivot's share of it goes to the
    // position, which keeps the lower-left corner where it was.
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Changed();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix4x4 m = LocalToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Rect parent = ParentRect();
    // Solves the size formula of RectIn for the size delta: a size of 150 in a parent 200 wide
    // with an anchor span of 0.5 needs 50.
    if (a == 0) sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& minA = vertical ? anchorMin_.y : anchorMin_.x;
    float& maxA = vertical ? anchorMax_.y : anchorMax_.x;
    float& delta = vertical ? sizeDelta_.y : sizeDelta_.x;
    float& position = vertical ? anchoredPosition_.y : anchoredPosition_.x;
    const float pivot = vertical ? pivot_.y : pivot_.x;
    // Both anchors go to the chosen edge, so the span is zero and the size delta is the size
    // itself.
    minA = maxA = anchor;
    delta = size;
    // For the right edge with inset 10, size 100 and pivot 0.5 the position is -60, which puts the
    // right side 10 inside the parent.
    position = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    Changed();
}

// Moving the anchored position marks the transform but notifies nobody, because the rectangle in
// its own space stays the same.
void RectTransform::Changed() {
    MarkChanged();
    NotifyDimensionsChanged();
}

void RectTransform::NotifyDimensionsChanged() {
    GameObject* object = GetGameObject();
    if (!object || object->IsDestroyed()) return;
    NotifyIfChanged(GetRect());
}

void RectTransform::NotifyIfChanged(const Rect& now) {
    if (now == notifiedRect_) return;
    // Stored before the handlers run, so a handler that sets this transform again without changing
    // the rectangle stops at the comparison above instead of recursing.
    notifiedRect_ = now;
    GameObject* object = GetGameObject();
    ForEachUIBehaviour(object, [](UIBehaviour* ui) { ui->OnRectTransformDimensionsChange(); });
    // Each child makes its own comparison. One anchored to a single point keeps its rectangle when
    // the parent resizes, so its subtree is not visited.
    for (const auto& child : object->Children())
        if (!child->IsDestroyed()) NotifySubtree(child.get());
}

void RectTransform::OnParentChanged() {
    GameObject* object = GetGameObject();
    ForEachUIBehaviour(object, [](UIBehaviour* ui) { ui->OnTransformParentChanged(); });
    // Unlike the rectangle notification, this walk also passes through children with plain
    // transforms, as it doesn't depend on rectangles.
    std::function<void(GameObject*)> hierarchy = [&](GameObject* o) {
        ForEachUIBehaviour(o, [](UIBehaviour* ui) { ui->OnCanvasHierarchyChanged(); });
        for (const auto& child : o->Children())
            if (!child->IsDestroyed()) hierarchy(child.get());
    };
    hierarchy(object);
    // The new parent may have another size, which changes this rectangle although none of its own
    // values were set.
    NotifyDimensionsChanged();
}

} // namespace engine
