/*
 * Runs one play from the start mask through the advert gate and the count-down to the result
 * screen. CashRainComponent drives it through callbacks hooked up in Start: a play count leads to
 * ShowProp, and the time, the score and the end of a play lead to Timing, GradeChange and
 * GameOver. A start passes StartWithGates, then PlayGame resets the display and CDTween calls
 * itself once a second until _PlayGame hands over to the component. Delayed and callback code
 * holds a Ref to the view and checks it, since the view can be gone by the time it runs.
 */
#include "games/cashrain/UICashRain.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/ReferenceCollector.h"
#include "framework/UIComponent.h"
#include "games/cashrain/CashRainComponent.h"
#include "games/cashrain/CashRainPieces.h"
#include "games/cashrain/UICashRainGameOver.h"
#include "games/cashrain/UICashRainGameProp.h"
#include "games/shell/GameManager.h"
#include "games/shell/UIMain.h"
#include "games/shell/ViewParts.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/SDKReport.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace games {

// The lookup keys must match the names under which BuildPlay adds its objects to the
// ReferenceCollector; renaming one means changing both places.
void UICashRain::Awake() {
    Instance = engine::Ref<UICashRain>(this);
    _UIType = fw::_UIType::UICashRain;
    auto* refs = GetComponent<fw::ReferenceCollector>();
    auto tweenParent = ObjectOf(refs, "TweenParent");
    TweenParent = engine::Ref<engine::Transform>(tweenParent ? tweenParent->GetTransform() : nullptr);
    GradeTxt = ComponentOf<engine::Text>(ObjectOf(refs, "GradeTxt"));
    bar = ComponentOf<engine::Image>(ObjectOf(refs, "bar"));
    GradeTxt0 = ComponentOf<engine::Text>(ObjectOf(refs, "GradeTxt0"));
    GradeTxt1 = ComponentOf<engine::Text>(ObjectOf(refs, "GradeTxt1"));
    GradeTxt2 = ComponentOf<engine::Text>(ObjectOf(refs, "GradeTxt2"));
    StopBtn = ObjectOf(refs, "StopBtn");
    TimeTxt = ComponentOf<engine::Text>(ObjectOf(refs, "TimeTxt"));
    cdTxt = ComponentOf<engine::Text>(ObjectOf(refs, "cdTxt"));
    CountTxt = ComponentOf<engine::Text>(ObjectOf(refs, "CountTxt"));
    startMask = ObjectOf(refs, "startMask");
    pauseMask = ObjectOf(refs, "pauseMask");
    startBtn = ObjectOf(refs, "startBtn");
    continueBtn = ObjectOf(refs, "continueBtn");
    homeBtn = ObjectOf(refs, "homeBtn");
    hand = ObjectOf(refs, "hand");
}

void UICashRain::Start() {
    auto self = engine::Ref<UICashRain>(this);
    if (auto* delays = fw::DelayComponent::Instance.Get()) {
        // The layout has settled by then: items start 50 units above the top edge and end 50 below.
        delays->DelayAction([self] {
            auto* view = self.Get();
            auto* rain = CashRainComponent::Instance.Get();
            if (!view || !rain) return;
            // Half the height is used because the falling area's origin is the view's centre: a
            // height of 1280 gives bornY 690 and endY -690. Without a RectTransform the reference
            // height stands in.
            auto* rect = dynamic_cast<engine::RectTransform*>(view->GetTransform());
            const float h = rect ? rect->GetRect().height : 1280.0f;
            rain->bornY = h / 2 + 50;
            rain->endY = -(h / 2 + 50);
        }, 0.25f);
    }
    // The game-over, timing and grade callbacks are added with this view as owner, while
    // gameDataCallBack and gameConfigCallBack are single slots that a later assignment replaces.
    // OnDestroy does not reset those two, so their check of `self` is what makes a late call do
    // nothing.
    if (auto* rain = CashRainComponent::Instance.Get()) {
        rain->gameOverCallBack.Add(self, [self](int gameCount) {
            if (auto* view = self.Get()) view->GameOver(gameCount);
        });
        rain->timingCallBack.Add(self, [self](float gameTime, float time) {
            if (auto* view = self.Get()) view->Timing(gameTime, time);
        });
        rain->gradeChanageCallBack.Add(self, [self](int grade) {
            if (auto* view = self.Get()) view->GradeChange(grade);
        });
        rain->gameDataCallBack = [self](int gameCount) {
            if (auto* view = self.Get()) view->ShowProp(gameCount);
        };
        rain->gameConfigCallBack = [self](int level0, int level1, int level2) {
            auto* view = self.Get();
            if (!view) return;
            if (auto* t = view->GradeTxt0.Get()) t->SetText(std::to_string(level0));
            if (auto* t = view->GradeTxt1.Get()) t->SetText(std::to_string(level1));
            if (auto* t = view->GradeTxt2.Get()) t->SetText(std::to_string(level2));
        };
    }
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(startBtn.Get(), [self] {
        if (auto* view = self.Get()) view->StartBtnClickEvent();
    });
    events->AddClickTrigger(StopBtn.Get(), [self] {
        if (auto* view = self.Get()) view->PauseMask(true);
    });
    events->AddClickTrigger(continueBtn.Get(), [self] {
        if (auto* view = self.Get()) view->PauseMask(false);
    });
    events->AddClickTrigger(homeBtn.Get(), [] {
        if (auto* shell = GameManager::Instance.Get()) shell->ExitGame();
    });
    // The opening state: pause mask down, start mask up, and the time, count-down and hand hidden
    // until a play starts.
    PauseMask(false);
    PlayGameMask(true);
    // The handler captures nothing of this view, so it can still empty the pools after the view
    // has been destroyed.
    if (auto* shell = GameManager::Instance.Get()) shell->exitGameCallBack = [] { ClearCashRainPools(); };
}

void UICashRain::OnDestroy() {
    // Cleared only if it still points here; a newer view may already have put itself in Instance
    // in its own Awake.
    if (Instance.Get() == this) Instance = {};
}

// Reached from the component's play count and from the result's "again" button. With 0 plays the
// start mask stays up with its "No plays left" line and no prop screen is opened.
void UICashRain::ShowProp(int gameCount) {
    engine::Log::Info("gameCount:" + std::to_string(gameCount));
    ShowPlaysLeft(gameCount);
    if (gameCount == 0) return;
    auto* stack = fw::UIComponent::instance.Get();
    if (!stack) return;
    if (auto* prop = stack->Add<UICashRainGameProp>(fw::_UIType::UICashRainGameProp)) prop->Init(gameCount);
}

void UICashRain::ShowPlaysLeft(int gameCount) {
    if (auto* text = CountTxt.Get()) {
        text->SetText(gameCount > 0 ? "Plays left: " + std::to_string(gameCount) + "/" + std::to_string(CashRainComponent::AllGameCount)
                                    : "No plays left");
    }
}

void UICashRain::StartBtnClickEvent() {
    auto* rain = CashRainComponent::Instance.Get();
    // Reads the component's present count, not the one last written on the mask, so a stale label
    // cannot start a play.
    if (!rain || rain->gameCount <= 0) return;
    StartWithGates(rain->gameCount);
}

// Static, and given the count by its caller, because the prop screen has already closed itself
// when it calls this. The argument decides whether the play is free; the component's own count
// decides whether there is a play at all.
void UICashRain::StartWithGates(int gameCount) {
    auto* rain = CashRainComponent::Instance.Get();
    if (!rain || !rain->CanStart()) {
        sdk::SDKReport::Report("Trevol_moneyrain_open_fail");
        return;
    }
    // The event may have closed since the screen counted its plays: no advert for a play that
    // cannot start.
    if (rain->gameCount <= 0) return;
    // A full count means that no play has been used yet, so the count-down starts without an
    // advert.
    if (gameCount == CashRainComponent::AllGameCount) {
        if (auto* view = Instance.Get()) view->PlayGame();
        return;
    }
    // The callbacks are separate closures, so they share one flag on the heap. Either finish event
    // sets it, but the play waits for `close`, which keeps the count-down from running behind the
    // advert. An advert closed early leaves the flag false and the start mask stays up.
    auto earned = std::make_shared<bool>(false);
    auto earn = [earned] { *earned = true; };
    sdk::AdModel::Play("CashRainPlay", sdk::AdType::reward, sdk::BannerType::size_smart,
                       sdk::AdCallbacks{{sdk::adCallbackType::loadShow, [] {}},
                                        {sdk::adCallbackType::loadFail, [] {}},
                                        {sdk::adCallbackType::willShowFail, [] {}},
                                        {sdk::adCallbackType::playFinish, earn},
                                        {sdk::adCallbackType::rewardFinish, earn},
                                        {sdk::adCallbackType::close,
                                         [earned] {
                                             // Looked up again here, since the view may have been
                                             // destroyed or replaced while the advert was showing.
                                             auto* view = Instance.Get();
                                             if (*earned && view) view->PlayGame();
                                         }}},
                       engine::Ref<engine::Object>(Instance.Get()));
}

void UICashRain::PlayGame() {
    // The previous count-down left this at -1, which would make CDTween skip straight to the play.
    cdTween = 3;
    if (auto* text = GradeTxt.Get()) text->SetText("0");
    if (auto* fill = bar.Get()) fill->SetFillAmount(0);
    auto* rain = CashRainComponent::Instance.Get();
    if (auto* text = TimeTxt.Get(); text && rain && rain->_cashRain) text->SetText(std::to_string(rain->_cashRain->game_time));
    PlayGameMask(false);
    CDTween();
    sdk::SDKReport::Report("Trevol_moneyrain_playtimes");
}

// One step of the count-down, which schedules the next a second later: it shows 3, 2, 1 and 0, and
// the fifth call finds -1 and starts the play, four seconds after PlayGame.
void UICashRain::CDTween() {
    auto* countDown = cdTxt.Get();
    if (!countDown) return;
    auto* numbers = countDown->GetTransform();
    if (cdTween < 0) {
        countDown->GetGameObject()->SetActive(false);
        Show(hand, false);
        _PlayGame();
        return;
    }
    auto preview = [numbers](int index) -> engine::Transform* {
        return index < numbers->ChildCount() ? numbers->GetChild(index) : nullptr;
    };
    auto* rain = CashRainComponent::Instance.Get();
    if (cdTween <= 2 && rain && rain->_cashRain) {
        // The preview the hand pointed at in the step before is now "tapped": at 2 it is kind 0,
        // at 1 kind 1, at 0 kind 2. At 3 nothing has been tapped yet, so no points pop up.
        const int kind = 2 - cdTween;
        if (auto* child = preview(kind)) {
            const int points = rain->_cashRain->CashRainObjectData[static_cast<std::size_t>(kind)].score;
            // The pop is given the count-down as parent, the same parent as the preview's, so the
            // preview's local position fits it.
            fw::ObjectPoolUtils<CashRainGrade>::GetObj()->Init(child->LocalPosition(), points, numbers, nullptr);
        }
    }
    // Tapped previews disappear from the left: at 3 all three show, at 2 the first is hidden, at 1
    // only the last is left, and at 0 none.
    for (int i = 0; i < 3; ++i) {
        if (auto* child = preview(i)) child->GetGameObject()->SetActive(cdTween > 2 - i);
    }
    if (auto* pointer = hand.Get()) {
        // The hand is a child of the root, not of the count-down, so it takes the world position.
        // At 3 it goes to child 0 and at 1 to child 2; at 0 it moves to the empty child 3 and is
        // hidden.
        if (auto* target = preview(3 - cdTween)) pointer->GetTransform()->SetPosition(target->Position());
        pointer->SetActive(cdTween > 0);
    }
    countDown->GetGameObject()->SetActive(true);
    countDown->SetText(std::to_string(cdTween));
    --cdTween;
    auto self = engine::Ref<UICashRain>(this);
    if (auto* delays = fw::DelayComponent::Instance.Get()) {
        delays->DelayAction([self] {
            if (auto* view = self.Get()) view->CDTween();
        }, 1);
    }
}

// Checks the plays and the configuration again, because seconds have passed since StartWithGates
// did. A retry comes back through here too and meets the same checks.
void UICashRain::_PlayGame() {
    auto* rain = CashRainComponent::Instance.Get();
    // The event closed during the count-down: back under the start mask, which says so.
    if (!rain || rain->gameCount <= 0 || !rain->_cashRain) {
        if (rain && rain->gameCount <= 0) ShowPlaysLeft(0);
        PlayGameMask(true);
        if (rain) rain->PlayGame(nullptr, nullptr);  // its toast when the configuration is missing
        return;
    }
    auto self = engine::Ref<UICashRain>(this);
    // The second callback offers another try. It repeats _PlayGame rather than PlayGame, so the
    // player sits through neither a new count-down nor another advert.
    rain->PlayGame(nullptr, [self](const std::string&) {
        auto* main = UIMain::Instance.Get();
        if (!main || !self) return;
        main->ShowTryAgain([self] {
            if (auto* view = self.Get()) view->_PlayGame();
        });
    });
}

void UICashRain::Timing(float gameTime, float time) {
    if (auto* text = TimeTxt.Get()) {
        // Both times are floored before subtracting, so the number drops when the elapsed time
        // passes a whole second: with 30 seconds to play, 0.4 elapsed shows 30 and 1.2 shows 29.
        text->SetText(std::to_string(static_cast<long long>(std::floor(gameTime)) - static_cast<long long>(std::floor(time))));
    }
}

float UICashRain::GradeFill(int s, int level0, int level1, int level2) {
    // A stretch between two equal goals (or a goal of 0) has no length: reaching it fills it.
    auto part = [](double from, double to, double score) { return to > from ? (score - from) / (to - from) : 1.0; };
    double fill;
    // With goals 100, 300 and 600 a score of 200 is halfway through the second stretch: 0.33 +
    // 0.33 * 0.5 = 0.495. With goals 100, 100 and 300 a score of 100 passes over the empty second
    // stretch and begins the third at 0.66. The factors match the places of the goal labels in
    // BuildPlay.
    if (s < level0) fill = 0.33 * part(0, level0, s);
    else if (s < level1) fill = 0.33 + 0.33 * part(level0, level1, s);
    else if (s < level2) fill = 0.66 + 0.33 * part(level1, level2, s);
    else fill = 1;
    // A score below 0 would give a negative fill; it is held at an empty bar.
    return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

void UICashRain::GradeChange(int grade) {
    // Kept for GameOver, whose callback brings only the play count and not the score.
    localGrade = grade;
    if (auto* text = GradeTxt.Get()) text->SetText(std::to_string(grade));
    auto* rain = CashRainComponent::Instance.Get();
    if (auto* fill = bar.Get()) {
        fill->SetFillAmount(rain ? GradeFill(grade, rain->level0, rain->level1, rain->level2) : 0);
    }
}

void UICashRain::GameOver(int gameCount) {
    // The start mask goes up first, so the player is back at a usable screen even if the result
    // view cannot be opened.
    PlayGameMask(true);
    ShowPlaysLeft(gameCount);
    auto* stack = fw::UIComponent::instance.Get();
    if (!stack) return;
    if (auto* result = stack->Add<UICashRainGameOver>(fw::_UIType::UICashRainGameOver)) result->Init(gameCount, localGrade);
}

void UICashRain::PauseMask(bool isShow) { Show(pauseMask, isShow); }

// The start mask and the play's texts are opposites: one is shown while the others are hidden. The
// hand is only hidden here; CDTween shows it once it has a place to point at.
void UICashRain::PlayGameMask(bool isShow) {
    Show(startMask, isShow);
    if (auto* text = TimeTxt.Get()) text->GetGameObject()->SetActive(!isShow);
    if (auto* text = cdTxt.Get()) text->GetGameObject()->SetActive(!isShow);
    if (isShow) Show(hand, false);
}

} // namespace games
