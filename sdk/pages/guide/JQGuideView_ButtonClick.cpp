/*
 * Opens a guide over the page that holds a given button and, after a short wait, places a hand on
 * it. ShowView stores the button and the forced flag; Start sets up the mask and schedules the
 * rest through WaitToDo. Only a forced guide then routes the button's tap, which ends in
 * CloseView.
 */
#include "sdk/pages/guide/JQGuideView_ButtonClick.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "sdk/core/SDKUIManager.h"

namespace sdk {

JQGuideView_ButtonClick* JQGuideView_ButtonClick::ShowView(engine::Button* guideButton, bool isForce) {
    if (!guideButton) return nullptr;
    auto* canvas = guideButton->GetGameObject()->GetComponentInParent<engine::Canvas>(true);
    const int order = canvas ? canvas->SortingOrder() : 0;
    if (order == 0) return nullptr;
    auto* page = SDKUIManager::Instance()->ShowView(SceneCommonType::GuideView_ButtonClick, nullptr, order + 1);
    auto* view = page ? page->GetComponent<JQGuideView_ButtonClick>() : nullptr;
    if (!view) return nullptr;
    // Start and its delayed action read both fields, so they must be set before Start runs.
    view->guideButton = engine::Ref<engine::Button>(guideButton);
    view->isForce = isForce;
    return view;
}

void JQGuideView_ButtonClick::Start() {
    if (auto* mask = LockMask.Get()) mask->SetActive(isForce);
    if (auto* handObject = guideHand.Get()) handObject->SetActive(false);
    auto self = engine::Ref<JQGuideView_ButtonClick>(this);
    StartCoroutine(WaitToDo(
        [self] {
            auto* view = self.Get();
            auto* button = view ? view->guideButton.Get() : nullptr;
            if (!view || !button) return;
            if (auto* handObject = view->guideHand.Get()) {
                // For a page at order 5 the guide opens at 6, so the hand sorts at 6 + 1 + 1 = 8
                // and a forced button at 7.
                view->ShowGameObject(handObject, 1);
                handObject->GetTransform()->SetPosition(button->GetTransform()->Position());
            }
            // An unforced guide leaves the button's click list and canvas alone.
            if (!view->isForce) return;
            view->ShowButton(button, [self] {
                auto* guide = self.Get();
                if (!guide) return;
                if (auto* tapped = guide->guideButton.Get()) RemoveCanvasComponent(tapped->GetGameObject());
                if (auto* handObject = guide->guideHand.Get()) handObject->SetActive(false);
                guide->CloseView();
            });
        },
        0.1f));
}

// Both arguments are taken by value because the coroutine outlives the call that started it.
engine::Coroutine JQGuideView_ButtonClick::WaitToDo(std::function<void()> action, float time) {
    co_await engine::Seconds(time);
    if (action) action();
}

void JQGuideView_ButtonClick::OnNextGuideClick() { CloseView(); }

void JQGuideView_ButtonClick::CloseView() {
    if (isLockView) return;
    Destroy();
}

} // namespace sdk
