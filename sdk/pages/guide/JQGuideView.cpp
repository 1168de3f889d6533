/*
 * Points a pulsing hand at a button and closes when that button or the dimmed area is tapped.
 * ShowView opens the page, then ShowButton starts the hand's coroutine and routes the button
 * through the base class, with CloseView as the follow-up.
 */
#include "sdk/pages/guide/JQGuideView.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "sdk/core/SDKUIManager.h"

namespace sdk {

JQGuideView* JQGuideView::ShowView(int sortingOrder) {
    auto* page = SDKUIManager::Instance()->ShowView(SceneCommonType::GuideView, nullptr, sortingOrder);
    return page ? page->GetComponent<JQGuideView>() : nullptr;
}

void JQGuideView::ShowButton(engine::Button* btn) {
    if (!btn) return;
    StartCoroutine(ShowHand(btn->GetTransform()->Position(), OverlayOrder()));
    auto self = engine::Ref<JQGuideView>(this);
    // Qualified, since the one-argument ShowButton here hides the base's.
    JQGuideBaseView::ShowButton(btn, [self] {
        if (auto* view = self.Get()) view->CloseView();
    });
}

engine::Coroutine JQGuideView::ShowHand(engine::Vector3 position, int canvasLayer) {
    // The page's layout has settled by the next frame.
    co_await engine::NextFrame();
    if (auto* carrier = target.Get()) carrier->SetPosition(position);
    if (auto* pulse = hand.Get()) {
        engine::TweenScale(pulse, 0.75f, 0.8f)->SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
        // AddCanvasComponent adds one more: over an overlay at 6 the hand sorts at 8, above the
        // lifted button at 7.
        AddCanvasComponent(pulse->GetGameObject(), canvasLayer + 1);
    }
}

void JQGuideView::CloseView() {
    if (isLockView) return;
    Destroy();
}

} // namespace sdk
