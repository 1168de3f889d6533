#pragma once
#include "engine/ui/LayoutGroup.h"

#include <vector>

namespace engine {

// Children in one row or one column with spacing between them. With child control the group sets
// the children's sizes from what they ask for (min, preferred, then a share of the surplus by
// flexible size); without it, it only places them at their own size. Force expand gives every
// child a flexible size of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other)
        : LayoutGroup(other), spacing_(other.spacing_), childForceExpandWidth_(other.childForceExpandWidth_),
          childForceExpandHeight_(other.childForceExpandHeight_), childControlWidth_(other.childControlWidth_),
          childControlHeight_(other.childControlHeight_) {}
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Set(spacing_, spacing); }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool value) { Set(childForceExpandWidth_, value); }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool value) { Set(childForceExpandHeight_, value); }
    bool ChildControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool value) { Set(childControlWidth_, value); }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool value) { Set(childControlHeight_, value); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes { float min, preferred, flexible; };
    // What each child asks for along the axis, in the order of RectChildren().
    std::vector<ChildSizes> MeasureChildren(int axis) const;

    // What CalcAlongAxis read of the children, used once by the SetChildrenAlongAxis that follows
    // it in the same rebuild, so each child's components are read once per axis.
    std::vector<ChildSizes> measured_[2];

    float spacing_ = 0;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
};

} // namespace engine
