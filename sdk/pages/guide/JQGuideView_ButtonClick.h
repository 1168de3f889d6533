#pragma once
#include "engine/core/Coroutine.h"
#include "sdk/pages/guide/JQGuideBaseView.h"

#include <functional>

namespace sdk {

// A hand on one button of a page. A forced guide also shows a mask over the page and routes the
// button's next tap through the guide, which then closes; an unforced one only points and closes
// from its tap area. It keeps no flag: its callers store their own.
class JQGuideView_ButtonClick : public JQGuideBaseView {
public:
    engine::Ref<engine::Button> guideButton;
    engine::Ref<engine::GameObject> guideHand;
    engine::Ref<engine::GameObject> LockMask;
    bool isForce = false;

    // Opens one order above the nearest canvas on the button or above it; nothing when that
    // canvas's order is 0 (or there is none). Returns the guide, null when nothing opened.
    static JQGuideView_ButtonClick* ShowView(engine::Button* guideButton, bool isForce);

    void OnNextGuideClick();
    void CloseView();
    engine::Coroutine WaitToDo(std::function<void()> action, float time);

protected:
    void Start() override;
};

} // namespace sdk
