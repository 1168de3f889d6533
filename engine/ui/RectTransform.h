#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <array>

namespace engine {

// A transform with a rectangle, placed by anchors in its parent's rectangle. The anchors (min, max)
// are fractions of the parent rect; the anchored position is the pivot's offset from the anchor
// reference point; size delta is the size beyond the anchors' span. The local position is derived
// from these and the parent's rect on every read, so children re-anchor by themselves when a
// parent rect changes; setting a local or world position moves the anchored position. Under a
// parent without a rectangle the parent rect is a zero rect at its origin.
class RectTransform : public Transform {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<RectTransform>(*this); }
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return pivot_; }
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 AnchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, LocalZ()}; }
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in this object's own space: (-pivot * size, size).
    Rect GetRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 p) override;

    // The same values for a known parent rectangle (the renderer walks trees top-down with them).
    Rect RectIn(const Rect& parentRect) const;
    Vector3 LocalPositionIn(const Rect& parentRect) const;
    // The parent's rectangle as this one anchors to it.
    Rect ParentRect() const;

    // Calls OnRectTransformDimensionsChange on the UI behaviours of this object and of every
    // descendant whose rectangle changed. Setters call it; drivers (canvases, layouts) too.
    void NotifyDimensionsChanged();

protected:
    void OnParentChanged() override;
    Rect ChildRect() const override { return GetRect(); }
    void SetLocalPositionIn(const ParentSpace& space, Vector3 p) override;

private:
    float LocalZ() const { return Transform::LocalPosition().z; }
    void Changed();
    void NotifyIfChanged(const Rect& now);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    Rect notifiedRect_;
};

} // namespace engine
