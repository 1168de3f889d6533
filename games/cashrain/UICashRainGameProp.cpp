/*
 * Offers the two boosts, each for an advert, and starts the play. UICashRain opens the view and
 * calls Init with the plays left; an icon tap goes through PlaysLeft to BuyBoost, which switches
 * the boost on in CashRainComponent once the advert has been earned and closed. The start button
 * closes this view and passes the count to UICashRain::StartWithGates, where the play's own advert
 * is decided. The flags icon0AD and icon1AD record which boosts are on, and ShowIcons draws from
 * them.
 */
#include "games/cashrain/UICashRainGameProp.h"

#include "framework/MonoEventComponent.h"
#include "framework/ReferenceCollector.h"
#include "games/cashrain/CashRainComponent.h"
#include "games/cashrain/UICashRain.h"
#include "games/shell/GameManager.h"
#include "games/shell/ViewParts.h"
#include "sdk/core/AdModel.h"

#include <memory>
#include <string>

namespace games {

void UICashRainGameProp::Awake() {
    Instance = engine::Ref<UICashRainGameProp>(this);
    _UIType = fw::_UIType::UICashRainGameProp;
    auto* refs = GetComponent<fw::ReferenceCollector>();
    CloseBtn = ObjectOf(refs, "CloseBtn");
    StartBtn = ObjectOf(refs, "StartBtn");
    Icon0 = ObjectOf(refs, "Icon0");
    Icon1 = ObjectOf(refs, "Icon1");
    CountTxt = ComponentOf<engine::Text>(ObjectOf(refs, "CountTxt"));
    auto self = engine::Ref<UICashRainGameProp>(this);
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(CloseBtn.Get(), [self] {
        if (auto* view = self.Get()) view->CloseBtnClickEvent();
    });
    events->AddClickTrigger(StartBtn.Get(), [self] {
        if (auto* view = self.Get()) view->StartBtnClickEvent();
    });
    events->AddClickTrigger(Icon0.Get(), [self] {
        if (auto* view = self.Get()) view->Icon0BtnClickEvent();
    });
    events->AddClickTrigger(Icon1.Get(), [self] {
        if (auto* view = self.Get()) view->Icon1BtnClickEvent();
    });
    // Owned by this view: a restore after the view closed calls nothing.
    if (auto* rain = CashRainComponent::Instance.Get()) {
        // Brings back boosts that are already on, so their icons do not ask for another advert.
        // The first argument belongs to Icon0 and the second to Icon1.
        rain->gameInitCallBack.Add(self, [self](bool shield, bool gold) {
            auto* view = self.Get();
            if (!view) return;
            view->icon0AD = shield;
            view->icon1AD = gold;
            view->ShowIcons();
        });
    }
}

void UICashRainGameProp::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

// A boost that is on loses its advert badge and its "Watch an ad" plate. The child names must
// match those BoostIcon gives them.
void UICashRainGameProp::ShowIcons() {
    const std::pair<const engine::Ref<engine::GameObject>*, bool> icons[] = {{&Icon0, icon0AD}, {&Icon1, icon1AD}};
    for (const auto& [icon, taken] : icons) {
        Show(ChildOf(*icon, "Image1"), !taken);
        Show(ChildOf(*icon, "bg"), !taken);
    }
}

// Expects the start button's advert badge to be its first child, as BuildProp arranges. The badge
// is hidden only at the full count, the same test by which StartWithGates lets a play start free.
void UICashRainGameProp::Init(int gameCount) {
    _gameCount = gameCount;
    if (auto* text = CountTxt.Get()) text->SetText(std::to_string(gameCount) + "/" + std::to_string(CashRainComponent::AllGameCount));
    // Some play of the event has been used: this start costs an advert.
    if (auto* start = StartBtn.Get(); start && start->GetTransform()->ChildCount() > 0)
        start->GetTransform()->GetChild(0)->GetGameObject()->SetActive(gameCount != CashRainComponent::AllGameCount);
}

// Index 0 buys the shield; the other index buys the extra money. The flag is shared between the
// closures: a finish event sets it and `close` acts on it, so an advert that is broken off gives
// nothing.
void UICashRainGameProp::BuyBoost(int index) {
    auto self = engine::Ref<UICashRainGameProp>(this);
    auto earned = std::make_shared<bool>(false);
    auto earn = [earned] { *earned = true; };
    sdk::AdModel::Play("CashRainProp", sdk::AdType::reward, sdk::BannerType::size_smart,
                       sdk::AdCallbacks{{sdk::adCallbackType::loadShow, [] {}},
                                        {sdk::adCallbackType::loadFail, [] {}},
                                        {sdk::adCallbackType::willShowFail, [] {}},
                                        {sdk::adCallbackType::playFinish, earn},
                                        {sdk::adCallbackType::rewardFinish, earn},
                                        {sdk::adCallbackType::close,
                                         [self, earned, index] {
                                             auto* view = self.Get();
                                             auto* rain = CashRainComponent::Instance.Get();
                                             // The boost is given only while this view and the
                                             // component still exist; an earned advert that closes
                                             // after either has gone changes nothing.
                                             if (!*earned || !view || !rain) return;
                                             if (index == 0) {
                                                 view->icon0AD = true;
                                                 rain->SetProtect();
                                             } else {
                                                 view->icon1AD = true;
                                                 rain->SetGold();
                                             }
                                             // The icon says the boost is on as soon as it is.
                                             view->ShowIcons();
                                         }}},
                       engine::Ref<engine::Object>(this));
}

// No advert for a boost of a play that cannot start: none left on this screen, or the event has
// closed since it opened.
static bool PlaysLeft(int shown) {
    auto* rain = CashRainComponent::Instance.Get();
    // `shown` is the count from when the screen opened and gameCount is the present one. A screen
    // opened with 2 plays still refuses the advert once the component's count has dropped to 0.
    return shown != 0 && rain && rain->gameCount > 0;
}

void UICashRainGameProp::Icon0BtnClickEvent() {
    // The flag is tested first, so a second tap on a boost that is on plays no advert.
    if (!icon0AD && PlaysLeft(_gameCount)) BuyBoost(0);
    ShowIcons();
}

void UICashRainGameProp::Icon1BtnClickEvent() {
    if (!icon1AD && PlaysLeft(_gameCount)) BuyBoost(1);
    ShowIcons();
}

void UICashRainGameProp::StartBtnClickEvent() {
    if (_gameCount == 0) return;
    // The count is copied before Close, since the view may not outlive it. Closing comes before
    // the gates so that the count-down, or the start mask after an unearned advert, is not covered
    // by this screen.
    const int gameCount = _gameCount;
    Close(fw::_UIType::UICashRainGameProp);
    UICashRain::StartWithGates(gameCount);
}

// Leaves the whole game rather than going back to the start mask beneath.
void UICashRainGameProp::CloseBtnClickEvent() {
    if (auto* shell = GameManager::Instance.Get()) shell->ExitGame();
}

} // namespace games
