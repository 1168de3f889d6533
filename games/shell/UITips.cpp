/*
 * Shows a tip text and removes the view after a delay: Awake finds the two components, then Init
 * sets the text, starts the timer and lifts the backdrop's sorting order.
 */
#include "games/shell/UITips.h"

#include "framework/DelayComponent.h"
#include "framework/ReferenceCollector.h"

namespace games {

void UITips::Awake() {
    Instance = engine::Ref<UITips>(this);
    _UIType = fw::_UIType::UITips;
    if (auto* refs = GetComponent<fw::ReferenceCollector>()) {
        if (auto* object = refs->Get<engine::GameObject>("Bg")) bg = engine::Ref<engine::Canvas>(object->GetComponent<engine::Canvas>());
        if (auto* object = refs->Get<engine::GameObject>("Tips")) Tips = engine::Ref<engine::Text>(object->GetComponent<engine::Text>());
    }
}

void UITips::Init(const std::string& tips, float delayTime) {
    // Zero keeps the current time: on a fresh view Init(text, 0) waits 1000, and Init(text, 2)
    // waits 2.
    if (delayTime != 0) time = delayTime;
    if (auto* text = Tips.Get()) text->SetText(tips);
    auto self = engine::Ref<UITips>(this);
    if (auto* delays = fw::DelayComponent::Instance.Get()) {
        delays->DelayAction([self] {
            if (auto* view = self.Get()) view->Remove();
        }, time);
    }
    if (auto* canvas = GetGameObject()->GetComponent<engine::Canvas>()) order = canvas->SortingOrder();
    // With the view's canvas at order 5 the backdrop gets 105.
    if (auto* backdrop = bg.Get()) backdrop->SetSortingOrder(order + 100);
}

} // namespace games
