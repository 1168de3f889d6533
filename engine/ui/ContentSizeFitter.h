#pragma once
#include "engine/ui/ILayoutController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sizes its own rectangle to what its layout elements ask for (a text's preferred size, a layout
// group's sum of children), per axis, keeping the anchors. The typical scroll content: a vertical
// group with a fitter that makes the content as tall as its rows.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<ContentSizeFitter>(*this); }
    using RequiredTransform = RectTransform;
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void HandleSelfFittingAlongAxis(int axis);
    void SetDirty();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

} // namespace engine
