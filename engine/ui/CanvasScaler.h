#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sets its root canvas's scale factor. ScaleWithScreenSize blends the width and height ratios of
// the screen to the reference resolution in log space by matchWidthOrHeight (0 width, 1 height);
// Expand takes the smaller ratio (the whole reference area stays on screen), Shrink the larger
// (the reference area fills the screen). ConstantPixelSize uses scaleFactor as it is.
class CanvasScaler : public UIBehaviour {
public:
    std::shared_ptr<Component> CopyComponent() const override { return std::make_shared<CanvasScaler>(*this); }
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode UiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value);
    float DefaultSpriteDPI() const { return defaultSpriteDpi_; }
    float FallbackScreenDPI() const { return fallbackScreenDpi_; }

    // The canvas scale factor for a screen (or camera rect) of that size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    float defaultSpriteDpi_ = 96;
    float fallbackScreenDpi_ = 96;
};

} // namespace engine
