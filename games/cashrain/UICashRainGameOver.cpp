/*
 * Shows the final score and sends the player on: "again" returns to the play screen's ShowProp
 * with the plays left, and close leaves the game through the shell. Init must follow the opening
 * of the view, as it brings the count and the score that the buttons and the text depend on.
 */
#include "games/cashrain/UICashRainGameOver.h"

#include "framework/MonoEventComponent.h"
#include "framework/ReferenceCollector.h"
#include "games/cashrain/UICashRain.h"
#include "games/shell/GameManager.h"
#include "games/shell/ViewParts.h"

#include <string>

namespace games {

void UICashRainGameOver::Awake() {
    Instance = engine::Ref<UICashRainGameOver>(this);
    _UIType = fw::_UIType::UICashRainGameOver;
    auto* refs = GetComponent<fw::ReferenceCollector>();
    AgainBtn = ObjectOf(refs, "AgainBtn");
    CloseBtn = ObjectOf(refs, "CloseBtn");
    GradeTxt = ComponentOf<engine::Text>(ObjectOf(refs, "GradeTxt"));
    auto self = engine::Ref<UICashRainGameOver>(this);
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(AgainBtn.Get(), [self] {
        if (auto* view = self.Get()) view->AgainBtnClickEvent();
    });
    events->AddClickTrigger(CloseBtn.Get(), [self] {
        if (auto* view = self.Get()) view->CloseBtnClickEvent();
    });
}

void UICashRainGameOver::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

void UICashRainGameOver::Init(int gameCount, int grade) {
    _gameCount = gameCount;
    // With no plays left the button is hidden, so close is the only way on.
    Show(AgainBtn, gameCount != 0);
    if (auto* text = GradeTxt.Get()) text->SetText(std::to_string(grade));
}

void UICashRainGameOver::AgainBtnClickEvent() {
    // Copied before Close, after which this view's fields should no longer be read.
    const int gameCount = _gameCount;
    Close(fw::_UIType::UICashRainGameOver);
    if (auto* screen = UICashRain::Instance.Get()) screen->ShowProp(gameCount);
}

void UICashRainGameOver::CloseBtnClickEvent() {
    Close(fw::_UIType::UICashRainGameOver);
    if (auto* shell = GameManager::Instance.Get()) shell->ExitGame();
}

// Only registers itself as Instance and sets its view type; it has no controls to look up.
void UICashRainLoading::Awake() {
    Instance = engine::Ref<UICashRainLoading>(this);
    _UIType = fw::_UIType::UICashRainLoading;
}

void UICashRainLoading::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

} // namespace games
