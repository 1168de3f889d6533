/*
 * Computes a canvas scale factor from the screen size and the chosen mode. The setters and the
 * enable and disable hooks end in Apply, which asks the canvas on the same object to place itself
 * again. ComputeScaleFactor only returns its result and changes nothing.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    // The floor keeps the factor above zero, since the canvas size is divided by it.
    scaleFactor_ = std::max(factor, 0.01f);
    Apply();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit_ = value;
    Apply();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (scaleMode_) {
        case ScaleMode::ConstantPixelSize: return scaleFactor_;
        case ScaleMode::ConstantPhysicalSize: {
            // A reported 144 dpi gives a factor of 2; the fallback of 96 gives about 1.33.
            const float dpi = Screen::Dpi() > 0 ? Screen::Dpi() : fallbackScreenDpi_;
            return dpi / 72.0f;  // sizes in points
        }
        case ScaleMode::ScaleWithScreenSize: break;
    }
    // A zero or negative size would break the division or the logarithm below, so the scale stays
    // neutral.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float rw = screen.x / referenceResolution_.x, rh = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Ratios of 2 and 0.5 at match 0.5 have logs 1 and -1, which average to 0 and give 1. A linear
    // blend would give 1.25.
    const float logWeighted = Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), match_);
    return std::pow(2.0f, logWeighted);
}

void CanvasScaler::OnEnable() { Apply(); }
void CanvasScaler::OnDisable() { Apply(); }

void CanvasScaler::Apply() {
    if (IsDestroyed() || !GetGameObject()) return;
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdatePlacement();
}

} // namespace engine
