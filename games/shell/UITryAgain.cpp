/*
 * Runs the stored request again when the button is clicked, then removes the dialog; the click
 * reads the callback only when it happens, so Init may come after Awake.
 */
#include "games/shell/UITryAgain.h"

#include "framework/MonoEventComponent.h"
#include "framework/ReferenceCollector.h"

namespace games {

void UITryAgain::Awake() {
    Instance = engine::Ref<UITryAgain>(this);
    _UIType = fw::_UIType::UITryAgain;
    if (auto* refs = GetComponent<fw::ReferenceCollector>()) okBtn = engine::Ref<engine::GameObject>(refs->Get<engine::GameObject>("okBtn"));
    auto self = engine::Ref<UITryAgain>(this);
    if (auto* button = okBtn.Get()) {
        fw::MonoEventComponent::Instance()->AddClickTrigger(button, [self] {
            if (auto* dialog = self.Get()) dialog->okBtnClickEvent();
        });
    }
}

void UITryAgain::okBtnClickEvent() {
    if (_okCallBack) {
        // The copy stays alive while it runs, even if the call replaces _okCallBack through Init.
        auto callback = _okCallBack;
        callback();
    }
    Remove();
}

} // namespace games
