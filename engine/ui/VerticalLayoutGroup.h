/*
 * Ties the shared layout code to one direction: axis 0 serves the width pass and axis 1 the height
 * pass, both with the same true flag.
 */
#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lays out its children in one column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<VerticalLayoutGroup>(*this); }
    void CalculateLayoutInputHorizontal() override {
        // The base pass runs before the width calculation; the height pass has no such step.
        HorizontalOrVerticalLayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace engine
