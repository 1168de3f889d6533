#include "games/crazybomb/UICrazyInit.h"

#include "framework/MonoEventComponent.h"
#include "framework/ReferenceCollector.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/crazybomb/UICrazyBomb.h"

namespace games {

void UICrazyInit::Awake() {
    _UIType = fw::_UIType::UICrazyInit;
    Instance = engine::Ref<UICrazyInit>(this);
    if (auto* refs = GetComponent<fw::ReferenceCollector>())
        PlayBtn = engine::Ref<engine::GameObject>(refs->Get<engine::GameObject>("PlayBtn"));
}

void UICrazyInit::Start() {
    auto self = engine::Ref<UICrazyInit>(this);
    fw::MonoEventComponent::Instance()->AddClickTrigger(PlayBtn.Get(), [self] {
        if (auto* view = self.Get()) view->OnPlay();
    });
}

void UICrazyInit::OnPlay() {
    if (auto* board = BubbleComponent::Instance.Get()) board->Recovery();
    if (auto* hud = UICrazyBomb::Instance.Get()) hud->ComeInAnimation(true);
    Remove();
}

} // namespace games
