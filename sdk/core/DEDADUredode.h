#pragma once
#include "sdk/core/SceneType.h"

namespace sdk {

// The extension layer's facade: its feature switch and the loading page. The switch is off for every
// feature, so every extension entrance stays hidden and every extension model's Show fails at once;
// callers must ask it rather than assume, since the switch is the one place that turns a feature on.
class DEDADUredode {
public:
    static bool SceneEntrance(ExtendsSceneType type);

    // The SDK loading page, shown and hidden without a listener.
    static void ShowLoading();
    static void HideLoading();

    // The base of the extension-page models (sdk/core/ExtendsViewModel.h).
    template <class T> class ViewModel;
};

} // namespace sdk
