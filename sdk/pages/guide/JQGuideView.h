#pragma once
#include "engine/core/Coroutine.h"
#include "engine/math/Vector3.h"
#include "sdk/pages/guide/JQGuideBaseView.h"

namespace engine {
class Transform;
}

namespace sdk {

// The plain guide: a pulsing hand on one button; the button's next tap does its usual work and
// closes the guide.
class JQGuideView : public JQGuideBaseView {
public:
    engine::Ref<engine::Transform> target;  // carries the hand
    engine::Ref<engine::Transform> hand;

    // Opens the GuideView page at `sortingOrder` (1 or more is used as it is).
    static JQGuideView* ShowView(int sortingOrder);

    void ShowButton(engine::Button* btn);
    void CloseView();
    // Also bound to the overlay's tap area.
    void OnNextGuideClick() { CloseView(); }

private:
    engine::Coroutine ShowHand(engine::Vector3 position, int canvasLayer);
};

} // namespace sdk
