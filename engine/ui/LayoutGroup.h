#pragma once
#include "engine/render/TextAnchor.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

#include <cstdint>
#include <vector>

namespace engine {

// Base of the layout groups: places the active children of its rectangle (those not ignoring
// layout) inside its padding, aligned by childAlignment, and tells its own parent layout what it
// needs (as a layout element). Children are placed from the top-left corner of the rectangle: the
// group sets their anchors to that corner. The child list is gathered at each rebuild; nothing
// keeps it past one.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() = default;
    // Settings only; the copy measures its own children.
    LayoutGroup(const LayoutGroup& other)
        : UIBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}
    using RequiredTransform = RectTransform;

    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset padding) { Set(padding_, padding); }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { Set(childAlignment_, alignment); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float MinWidth() const override { return totalMinSize_[0]; }
    float PreferredWidth() const override { return totalPreferredSize_[0]; }
    float FlexibleWidth() const override { return totalFlexibleSize_[0]; }
    float MinHeight() const override { return totalMinSize_[1]; }
    float PreferredHeight() const override { return totalPreferredSize_[1]; }
    float FlexibleHeight() const override { return totalFlexibleSize_[1]; }
    int LayoutPriority() const override { return 0; }

    // Asks for this group's layout to be redone before the next frame is drawn.
    void SetDirty();

    // For the rebuilder: notes the children of every enabled group and, with `markChanged`, marks
    // the groups whose children changed since the last note.
    static void UpdateChildrenSignatures(bool markChanged);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override { SetDirty(); }

    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where the children start along an axis, given the space they need without padding.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: left/centre/right, top/middle/bottom.
    float GetAlignmentOnAxis(int axis) const;
    // Places a child at `pos` from the left (axis 0) or top (axis 1) edge; with a size, sizes it too.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;
    bool IsRootLayoutGroup() const;

    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    std::uint64_t ChildrenSignature() const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    float totalMinSize_[2] = {0, 0};
    float totalPreferredSize_[2] = {0, 0};
    float totalFlexibleSize_[2] = {0, 0};
    std::uint64_t childrenSignature_ = 0;
};

} // namespace engine
