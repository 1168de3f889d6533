/*
 * Lifts parts of a page above the guide by giving them a canvas with its own sorting order, and
 * borrows a button's click list for one tap. ShowButton moves that list into routed_ under a fresh
 * id and leaves a single forwarding listener on the button. The tap reaches RunRouted, which finds
 * the entry by id, runs both sets of actions and hands the list back. OnDestroy does the same
 * hand-back, without running anything, for entries still waiting.
 */
#include "sdk/pages/guide/JQGuideBaseView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace sdk {

void JQGuideBaseView::AddCanvasComponent(engine::GameObject* go, int canvasLayer) {
    if (!go) return;
    auto* canvas = AddMissingComponent<engine::Canvas>(go);
    canvas->SetEnabled(true);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(canvasLayer + 1);
}

void JQGuideBaseView::AddRaycaster(engine::GameObject* go) {
    if (!go) return;
    if (auto* canvas = go->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
}

void JQGuideBaseView::ShowGameObject(engine::GameObject* go, int addLayer) {
    if (!go) return;
    go->SetActive(true);
    // With the overlay at order 6 and addLayer 1 the part sorts at 8, one above a button lifted by
    // ShowButton, which gets 7.
    AddCanvasComponent(go, OverlayOrder() + addLayer);
}

void JQGuideBaseView::RemoveCanvasComponent(engine::GameObject* go) {
    if (!go) return;
    if (auto* canvas = go->GetComponent<engine::Canvas>()) {
        canvas->SetEnabled(false);
        engine::Object::Destroy(canvas);
    }
}

int JQGuideBaseView::OverlayOrder() const {
    auto* canvas = GetGameObject()->GetComponent<engine::Canvas>();
    return canvas ? canvas->SortingOrder() : 0;
}

void JQGuideBaseView::ShowButton(engine::Button* btn, std::function<void()> onClick) {
    if (!btn) return;
    engine::GameObject* go = btn->GetGameObject();
    AddCanvasComponent(go, OverlayOrder());
    AddRaycaster(go);
    const int id = nextRouted_++;
    routed_.push_back({id, engine::Ref<engine::Button>(btn), std::move(btn->onClick)});
    btn->onClick = engine::Event<>();
    auto self = engine::Ref<JQGuideBaseView>(this);
    btn->onClick.Add(self, [self, id, onClick = std::move(onClick)] {
        if (auto* view = self.Get()) view->RunRouted(id, onClick);
    });
}

void JQGuideBaseView::RunRouted(int id, const std::function<void()>& onClick) {
    auto it = std::find_if(routed_.begin(), routed_.end(), [id](const Routed& r) { return r.id == id; });
    if (it == routed_.end()) return;
    // Taken out before any callback runs: if one of them destroys the overlay, OnDestroy no longer
    // finds this entry, and the hand-back stays with the local copy.
    Routed entry = std::move(*it);
    routed_.erase(it);
    // The button does what it always does first, then the guide moves on.
    entry.saved.Invoke();
    if (onClick) onClick();
    // Looked up only now, because the actions just run may have destroyed the button.
    if (auto* button = entry.button.Get()) {
        RemoveCanvasComponent(button->GetGameObject());
        button->onClick = std::move(entry.saved);
    }
}

void JQGuideBaseView::OnDestroy() {
    // Closed before its button was tapped: the page gets the button back as it was.
    for (auto& entry : routed_) {
        if (auto* button = entry.button.Get()) {
            RemoveCanvasComponent(button->GetGameObject());
            button->onClick = std::move(entry.saved);
        }
    }
    routed_.clear();
    JQCommonView::OnDestroy();
}

} // namespace sdk
