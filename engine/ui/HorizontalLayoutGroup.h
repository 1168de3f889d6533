/*
 * Runs the shared row-and-column code with isVertical false, which makes axis 0 the direction the
 * children follow and axis 1 the one they are aligned across.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays out its children in one row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<HorizontalLayoutGroup>(*this); }
    void CalculateLayoutInputHorizontal() override {
        HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    // Uses up the sizes that the input pass measured for axis 0.
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

} // namespace engine
