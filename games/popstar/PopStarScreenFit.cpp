/*
 * Sets a pop-star view's canvas scaler to Expand, at Start and again whenever the view's add
 * delegate runs.
 */
#include "games/popstar/PopStarScreenFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/UI.h"

namespace games {

void PopStarScreenFit::Awake() {
    auto* view = GetGameObject()->GetComponent<fw::UI>();
    if (!view) return;
    auto self = engine::Ref<PopStarScreenFit>(this);
    view->AddDelegate = [self, before = view->AddDelegate](fw::UI* opened) {
        // The delegate found at Awake is kept and runs first, so Fit has the last word.
        if (before) before(opened);
        if (auto* fit = self.Get()) fit->Fit();
    };
}

void PopStarScreenFit::Fit() {
    if (auto* scaler = GetGameObject()->GetComponent<engine::CanvasScaler>()) {
        scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    }
}

} // namespace games
