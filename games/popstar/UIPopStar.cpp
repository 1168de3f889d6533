/*
 * Runs the main play screen: it shows level, goal, score, coins and prop counts, and turns button
 * clicks into calls on the bubble board. SetUp finds the widgets once and registers the handlers,
 * which look the view up again and do nothing to it once it is gone. Numbers live in Data, so
 * handlers write there first and then redraw the labels from it. A prop click changes the board's
 * popStarDownType, SetBtnState shows the result, and the tutorial moves on by one saved step
 * number. Between levels SetScore opens the result panel, Slot brings up the next button, a click
 * starts the board, and ShowNewLevel shows the banner and resumes the tutorial.
 */
#include "games/popstar/UIPopStar.h"

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/Format.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/ReferenceCollector.h"
#include "framework/SoundComponent.h"
#include "framework/StringUtils.h"
#include "framework/UIComponent.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/popstar/PopStarEffects.h"
#include "games/popstar/UIPopStarGuide.h"
#include "games/popstar/UIPopStarInit.h"
#include "games/shell/GameManager.h"
#include "games/shell/GamePlayerComponent.h"
#include "games/tables/GameTables.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/DEDADUredode.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SceneType.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/extends/JQExtendsEntrance.h"
#include "sdk/extends/JQNewWheelModel.h"
#include "sdk/extends/JQNewcomerWelfareEntrance.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/SettlementModel.h"

namespace games {

using fw::Data;
using SeType = fw::SoundClassify::SeType;

namespace {

// Looked up on each use instead of being kept, and it may be null, so callers test the result.
PopStarBubbleComponent* Board() { return PopStarBubbleComponent::Instance.Get(); }

// Without a language tool this gives an empty string, so a label goes blank instead of the call
// failing.
std::string Tr(const std::string& key) {
    auto* tool = sdk::LanguagesTool::Ins();
    return tool ? tool->GetTextByKey(key) : std::string();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

// Reads the object's own flag, so it can be true while a parent keeps the object off the screen.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }

// A null object, an unknown path or a missing component gives an empty Ref, which SetText and Show
// then ignore. GameObject has its own branch because it is not a component and cannot be fetched
// with GetComponent.
template <class T>
engine::Ref<T> Child(engine::GameObject* object, const std::string& path) {
    if (!object) return {};
    auto* child = object->GetTransform()->Find(path);
    if (!child) return {};
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        return engine::Ref<engine::GameObject>(child->GetGameObject());
    } else {
        return engine::Ref<T>(child->GetGameObject()->GetComponent<T>());
    }
}

void PlaySe(SeType type) {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlaySe(type, 1);
}

} // namespace

void UIPopStar::Awake() {
    _UIType = fw::_UIType::UIPopStar;
    SetUp();
}

void UIPopStar::SetUp() {
    // A second call must do nothing: it would append to tipsList, sdkBtns and poss again and
    // register the click and coin handlers twice.
    if (setUp_) return;
    setUp_ = true;
    Instance = engine::Ref<UIPopStar>(this);
    auto self = engine::Ref<UIPopStar>(this);
    // Passed to the wheel in Slot, which leaves NextGameBtn hidden until this runs. Codes up to 2
    // reveal the button; a code of 3 or more is ignored and the button stays as it was.
    listener = std::make_shared<sdk::SDKCallBack>([self](int code) {
        auto* view = self.Get();
        if (!view || code > 2) return;
        Data::SetPopStarStarts("");
        Show(view->NextGameBtn, true);
    });
    // Comes before SetGoal and SetNow further down, which take their texts from this same player
    // component.
    if (auto* player = GamePlayerComponent::Instance.Get()) player->InitOver();
    auto* refs = GetComponent<fw::ReferenceCollector>();
    // A missing collector or key gives an empty Ref. The code below tolerates that, so a template
    // may leave widgets out.
    auto object = [refs](const std::string& key) {
        return engine::Ref<engine::GameObject>(refs ? refs->Get<engine::GameObject>(key) : nullptr);
    };
    // Captures the lookup above by reference, so it is valid only inside SetUp and must not be
    // stored in a handler.
    auto text = [&object](const std::string& key) {
        auto o = object(key);
        return engine::Ref<engine::Text>(o ? o->GetComponent<engine::Text>() : nullptr);
    };
    PauseBtn = object("PauseBtn");
    BombBtn = object("BombBtn");
    RefreshBtn = object("RefreshBtn");
    BrushBtn = object("BrushBtn");
    NextGameBtn = object("NextGameBtn");
    BombBtnTV = Child<engine::GameObject>(BombBtn.Get(), "TvBg/Tv");
    RefreshBtnTV = Child<engine::GameObject>(RefreshBtn.Get(), "TvBg/Tv");
    BrushBtnTV = Child<engine::GameObject>(BrushBtn.Get(), "TvBg/Tv");
    GoalTxt = text("GoalTxt");
    NowTxt = text("NowTxt");
    LvTxt = text("LvTxt");
    // The caption has no key of its own: it is found by name under the same parent as the value
    // text.
    auto sibling = [](const engine::Ref<engine::Text>& t, const std::string& name) {
        auto* parentTransform = t ? t->GetTransform()->Parent() : nullptr;
        auto* found = parentTransform ? parentTransform->Find(name) : nullptr;
        return engine::Ref<engine::Text>(found ? found->GetGameObject()->GetComponent<engine::Text>() : nullptr);
    };
    GoalDesTxt = sibling(GoalTxt, "GoalTxt (1)");
    NowDesTxt = sibling(NowTxt, "NowTxt (1)");
    LvDesTxt = sibling(LvTxt, "LvTxt (1)");
    if (auto container = object("BubbleParent")) bubbleParent = engine::Ref<engine::Transform>(container->GetTransform());
    if (auto tips = object("Tipss")) {
        for (int i = 0; i < 3 && i < tips->GetTransform()->ChildCount(); ++i) {
            tipsList.emplace_back(tips->GetTransform()->GetChild(i)->GetGameObject());
        }
    }
    NewLevel = object("NewLevel");
    NewLevelTxt = Child<engine::Text>(NewLevel.Get(), "Bg/Title/NewLevelTxt");
    Level = Child<engine::Text>(NewLevel.Get(), "Bg/Level");
    Core = Child<engine::Text>(NewLevel.Get(), "Bg/Core");
    levelTxt = Child<engine::Text>(NewLevel.Get(), "Bg/Level (1)");
    GoalDesTxt1 = Child<engine::Text>(NewLevel.Get(), "Bg/Core (1)");
    Score = object("Score");
    CountTxt = Child<engine::Text>(Score.Get(), "Count");
    ScoreTxt = Child<engine::Text>(Score.Get(), "Score");
    firework = object("firework");
    if (auto mascot = object("armature")) armature = engine::Ref<engine::SkeletonAnimation>(mascot->GetComponent<engine::SkeletonAnimation>());
    // Set in the template: its own keys.
    BombTxt = text("BombTxt");
    RefreshTxt = text("RefreshTxt");
    BrushTxt = text("BrushTxt");
    AgainBtn = object("AgainBtn");
    coinText = text("coinText");
    nextText = text("nextText");
    // Keys run sdkBtns0, sdkBtns1 and so on, and the loop stops at the first gap. Keep the
    // numbering unbroken: the position in the list is the index that SdkBtnClick and the tutorial
    // steps use.
    for (int i = 0;; ++i) {
        auto button = object("sdkBtns" + std::to_string(i));
        if (!button) break;
        sdkBtns.push_back(button);
    }
    sdkBtn = object("sdkBtn");
    eff = object("eff");
    if (eff) animationPlayer = engine::Ref<fw::AnimationPlayer>(eff->GetComponent<fw::AnimationPlayer>());
    // A missing anchor is skipped and the search goes on, so a position in poss follows the
    // anchors found, not their key numbers.
    for (int i = 0; i < 4; ++i) {
        if (auto anchor = object("poss" + std::to_string(i))) poss.emplace_back(anchor->GetTransform());
    }
    SetText(coinText, Data::Coin());

    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(PauseBtn.Get(), [] {
        if (auto* stack = fw::UIComponent::instance.Get()) stack->Add(fw::_UIType::UIPopStarPause);
    });
    events->AddClickTrigger(BombBtn.Get(), [self] { if (auto* v = self.Get()) v->BombBtnClick(); });
    events->AddClickTrigger(RefreshBtn.Get(), [self] { if (auto* v = self.Get()) v->RefreshBtnClick(); });
    events->AddClickTrigger(BrushBtn.Get(), [self] { if (auto* v = self.Get()) v->BrushBtnClick(); });
    events->AddClickTrigger(NextGameBtn.Get(), [self] { if (auto* v = self.Get()) v->NextGameBtnClick(); });
    events->AddClickTrigger(AgainBtn.Get(), [self] { if (auto* v = self.Get()) v->AgainBtnClick(); });
    // The returned handle is kept because the exit callback needs it to remove this listener.
    currencyListener_ = sdk::JQCurrencyMallModel::scoreSyncListener.Add(self, [self](double coin) {
        if (auto* v = self.Get()) v->CurrencyUpdate(coin);
    });
    for (auto& tip : tipsList) Show(tip, false);
    Show(Score, false);
    Show(NewLevel, false);
    Show(firework, false);
    Show(NextGameBtn, false);
    SetBtnState();
    SetGoal();
    SetNow();
    SetLv();
    SetLanguage();
    if (auto* mascot = armature.Get()) {
        mascot->AnimationState().Complete.Add(self, [self](engine::skeleton::TrackEntry& entry) {
            if (auto* v = self.Get()) v->OnMascotLoop(entry.AnimationName());
        });
    }
    // The index travels as the handler's argument, so one handler body serves the whole row.
    for (std::size_t k = 0; k < sdkBtns.size(); ++k) {
        events->AddClickTriggerNoTween(sdkBtns[k].Get(), std::function<void(int)>([self](int index) {
            if (auto* v = self.Get()) v->SdkBtnClick(index);
        }), static_cast<int>(k));
    }
    if (sdkBtns.size() > 3 && sdkBtns[3]) {
        if (auto* welfare = sdkBtns[3]->GetComponent<sdk::JQNewcomerWelfareEntrance>()) welfare->FlushUI();
    }
    if (auto pool = object("BonusPoolEntrance")) {
        if (auto* entrance = pool->GetComponent<sdk::JQBonusPoolEntrance>()) entrance->FlushUI();
    }
    if (auto* shell = GameManager::Instance.Get()) {
        // Removing the coin listener needs the handle stored in the view, so that part depends on
        // the view still existing. Saving and emptying the pools do not, and they run even after
        // the view is gone.
        shell->exitGameCallBack = [self] {
            if (auto* v = self.Get()) sdk::JQCurrencyMallModel::scoreSyncListener.Remove(v->currencyListener_);
            if (auto* player = GamePlayerComponent::Instance.Get()) player->SaveData();
            fw::ObjectPoolUtils<PopStarBoom>::Cleanup();
            fw::ObjectPoolUtils<PopStarBubble>::Cleanup();
            fw::ObjectPoolUtils<PopStarEliminationEffAndIntegral>::Cleanup();
            fw::ObjectPoolUtils<PopStarLink>::Cleanup();
            fw::ObjectPoolUtils<PopStarRedBurst>::Cleanup();
        };
    }
}

void UIPopStar::Start() {
    // The mascot draws with the view, just above its canvas and below every view over it.
    if (auto* mascot = armature.Get()) mascot->SetSortingOrder(sortingOrder + 1);
}

void UIPopStar::OnEnable() {
    if (auto* mascot = armature.Get()) {
        mascot->Play("come_in", 1);
        mascot->Play("achieve_goals");
    }
}

void UIPopStar::OnDestroy() {
    // Clears the shared pointer only while it still names this view, so a newer view that has
    // already taken the place is not wiped out.
    if (Instance.Get() == this) Instance = {};
}

// ---- texts

void UIPopStar::SetGoal() {
    if (auto* player = GamePlayerComponent::Instance.Get()) SetText(GoalTxt, player->PopStarGetGoalDes());
}

// Without a player component the raw saved number is shown in place of the player's own text.
void UIPopStar::SetNow() {
    if (auto* player = GamePlayerComponent::Instance.Get()) {
        SetText(NowTxt, player->PopStarGetNowDes());
    } else {
        SetText(NowTxt, std::to_string(Data::PopStarNow()));
    }
}

// The saved level counts from zero and the label from one: a saved 4 is shown as 5.
void UIPopStar::SetLv() { SetText(LvTxt, std::to_string(Data::PopStarLevel() + 1)); }

void UIPopStar::SetNow(int add, int totalAdd) {
    // The count-up holds a reference to the text and to this view: a view closed mid-count is
    // never written to.
    engine::Ref<engine::Text> target = NowTxt;
    auto self = engine::Ref<UIPopStar>(this);
    // The running value is cut to a whole number, so 12.9 shows as 12. The second callback goes
    // through SetNow(), which puts back the text taken from the saved state instead of the count's
    // own number.
    fw::StringUtils::DynamicDigital(0.3f, add, totalAdd,
        [target](float value) {
            if (auto* t = target.Get()) t->SetText(std::to_string(static_cast<int>(value)));
        },
        [self] {
            if (auto* v = self.Get()) v->SetNow();
        });
}

void UIPopStar::SetLanguage() {
    SetText(NewLevelTxt, Tr("NewLevel"));
    SetText(levelTxt, Tr("Level") + ":");
    SetText(GoalDesTxt1, Tr("Goal"));
    SetText(GoalDesTxt, Tr("Goal"));
    SetText(NowDesTxt, Tr("Now"));
    SetText(LvDesTxt, Tr("LV"));
    SetText(nextText, Tr("Next"));
}

// The formatted amount is stored first and the label then reads it back. The start page keeps its
// own copy on screen, so it is refreshed too if it is open.
void UIPopStar::CurrencyUpdate(double amount) {
    Data::SetCoin(sdk::DoubleExtensions::ToCurrencyString(amount, true));
    SetText(coinText, Data::Coin());
    auto* stack = fw::UIComponent::instance.Get();
    if (stack && stack->HaveUI("UIPopStarInit")) {
        if (auto* start = UIPopStarInit::Instance.Get()) start->SetMeney();
    }
}

// ---- props

void UIPopStar::SetBtnState() {
    SetText(BombTxt, std::to_string(Data::PopStarBombCount()));
    SetText(RefreshTxt, std::to_string(Data::PopStarRefreshCount()));
    SetText(BrushTxt, std::to_string(Data::PopStarBrushCount()));
    // The badge shows exactly when the stock is zero, which is when a click plays an advert
    // instead of using the prop.
    Show(BombBtnTV, Data::PopStarBombCount() == 0);
    Show(RefreshBtnTV, Data::PopStarRefreshCount() == 0);
    Show(BrushBtnTV, Data::PopStarBrushCount() == 0);
    // The tween is killed before the scale is reset. Killing alone would leave the button at
    // whatever size it had reached, such as 1.1, and a live tween would overwrite the reset.
    auto calm = [](const engine::Ref<engine::GameObject>& button) {
        if (auto* b = button.Get()) {
            engine::Tweens::Kill(b->GetTransform());
            b->GetTransform()->SetLocalScale(engine::Vector3::one());
        }
    };
    // Calms the button first, because SetBtnState runs often and loops would otherwise pile up on
    // one transform. A loop count of -1 never ends by itself, so calm is what stops it.
    auto pulse = [&calm](const engine::Ref<engine::GameObject>& button) {
        calm(button);
        if (auto* b = button.Get()) {
            engine::TweenScale(b->GetTransform(), 1.2f, 0.5f)->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
        }
    };
    auto* board = Board();
    // With no board the mode counts as Elimination and both buttons rest. RefreshBtn has no pulse
    // because it acts at once and is never armed.
    const auto mode = board ? board->popStarDownType : PopStarDownType::Elimination;
    if (mode == PopStarDownType::Bomb) {
        pulse(BombBtn);
        calm(BrushBtn);
    } else if (mode == PopStarDownType::Brush) {
        calm(BombBtn);
        pulse(BrushBtn);
    } else {
        calm(BombBtn);
        calm(BrushBtn);
    }
}

void UIPopStar::MoveGuideOn() {
    // -1 marks a finished tutorial and must stay -1; adding one would restart it at step 0.
    // Otherwise a prop click moves it on: from 0, pointing at the bomb button, to 1, pointing at a
    // star.
    if (Data::PopStarGuideDazi() == -1) return;
    Data::SetPopStarGuideDazi(Data::PopStarGuideDazi() + 1);
    SetGuideDazi();
}

void UIPopStar::RefillByAdvert(std::function<void()> reward) {
    // Reset for each advert so that one watched earlier cannot earn this reward. Both finish
    // events set the flag, which is harmless because setting it twice changes nothing.
    isReward = false;
    auto self = engine::Ref<UIPopStar>(this);
    auto earned = [self] {
        if (auto* v = self.Get()) v->isReward = true;
    };
    sdk::AdCallbacks callbacks;
    callbacks[sdk::adCallbackType::loadShow] = [] {};
    callbacks[sdk::adCallbackType::loadFail] = [] {};
    callbacks[sdk::adCallbackType::playFinish] = earned;
    callbacks[sdk::adCallbackType::rewardFinish] = earned;
    // The reward waits for the close event and runs at most once per close, only if a finish event
    // came first. An advert closed early gives nothing, and neither does one that outlives the
    // view, since the flag is kept in the view.
    callbacks[sdk::adCallbackType::close] = [self, reward] {
        auto* v = self.Get();
        if (v && v->isReward) reward();
    };
    // The placement is the settlement page's, as the reports have always grouped these adverts.
    sdk::AdModel::Play(sdk::ToString(sdk::SettlementModel::Instance()->sceneType), sdk::AdType::reward,
                       sdk::BannerType::size_smart, callbacks);
}

void UIPopStar::BombBtnClick() {
    auto* board = Board();
    if (!board) return;
    auto self = engine::Ref<UIPopStar>(this);
    // With stock in hand a click only arms the bomb, or disarms it if it was armed; the count is
    // not lowered here. With no stock the click leads to an advert.
    if (Data::PopStarBombCount() > 0) {
        board->popStarDownType =
            board->popStarDownType == PopStarDownType::Bomb ? PopStarDownType::Elimination : PopStarDownType::Bomb;
        SetBtnState();
        MoveGuideOn();
        return;
    }
    RefillByAdvert([self] {
        // This path starts from an empty stock, so the count is set to one instead of being added
        // to. The bomb is not armed; that takes another click.
        Data::SetPopStarBombCount(1);
        if (auto* v = self.Get()) v->SetBtnState();
    });
}

void UIPopStar::BrushBtnClick() {
    auto* board = Board();
    if (!board) return;
    auto self = engine::Ref<UIPopStar>(this);
    if (Data::PopStarBrushCount() > 0) {
        // Bomb and brush share this one field, so arming the brush also disarms the bomb, and
        // SetBtnState moves the pulse across.
        board->popStarDownType =
            board->popStarDownType == PopStarDownType::Brush ? PopStarDownType::Elimination : PopStarDownType::Brush;
        SetBtnState();
        MoveGuideOn();
        return;
    }
    RefillByAdvert([self] {
        Data::SetPopStarBrushCount(1);
        if (auto* v = self.Get()) v->SetBtnState();
    });
}

void UIPopStar::RefreshBtnClick() {
    auto* board = Board();
    if (!board || !PopStarBubbleComponent::canProp) return;  // a clearing holds the board
    auto self = engine::Ref<UIPopStar>(this);
    if (Data::PopStarRefreshCount() > 0) {
        // The stock is charged only after the board accepts the refresh. A refusal leaves the
        // count, the armed prop and the tutorial step as they were.
        if (!board->Refresh()) return;
        board->popStarDownType = PopStarDownType::Elimination;
        Data::SetPopStarRefreshCount(Data::PopStarRefreshCount() - 1);
        SetBtnState();
        MoveGuideOn();
        return;
    }
    // The advert pays for the refresh directly: the count stays at zero, with nothing added or
    // charged, and the tutorial step does not move. The board is looked up again because time has
    // passed since the click.
    RefillByAdvert([self] {
        auto* b = Board();
        auto* v = self.Get();
        if (!b || !v || !b->Refresh()) return;  // the board got locked while the advert played
        b->popStarDownType = PopStarDownType::Elimination;
        v->SetBtnState();
    });
}

void UIPopStar::SdkBtnClick(int index) {
    // Step 10 points at the button with index 3, so this click finishes the tutorial. The step is
    // set to -1 first, and SetGuideDazi then reads it and closes the overlay.
    if (index == 3 && Data::PopStarGuideDazi() == 10) {
        Data::SetPopStarGuideDazi(-1);
        SetGuideDazi();
    }
}

// ---- the tutorial's steps

bool UIPopStar::PointAt(engine::GameObject* target) {
    // False tells the caller to pass the step over: the target is missing or hidden, or the guide
    // overlay does not exist. Nothing has been changed by then.
    if (!target || !target->ActiveInHierarchy()) return false;
    auto* guide = UIPopStarGuide::Instance.Get();
    if (!guide) return false;
    guide->MaskToYuan(target);
    // Steps 1 and 4 must set _guidePopStarBubble before calling PointAt, because it is handed on
    // here.
    guide->GuideDes(_guidePopStarBubble);
    // Remembered so that the next SetGuideDazi can reset its sorting order; empty when the target
    // has no canvas.
    canvas = engine::Ref<engine::Canvas>(target->GetComponent<engine::Canvas>());
    return true;
}

void UIPopStar::SetGuideDazi() {
    // Done ahead of the early return, so the last target's canvas goes back to its normal order
    // even when no new step is shown.
    if (auto* previous = canvas.Get()) previous->SetSortingOrder(sortingOrder + 1);
    canvas = {};
    if (Data::PopStarHowToPlay() == 0) return;
    auto* stack = fw::UIComponent::instance.Get();
    const int step = Data::PopStarGuideDazi();
    auto closeOverlay = [stack] {
        if (stack && stack->HaveUI(fw::_UIType::UIPopStarGuide)) stack->Remove(fw::_UIType::UIPopStarGuide);
    };
    // The overlay has to be added before the switch, since PointAt fails without it. Step 5 is a
    // pause in the tutorial: the overlay is closed and the saved step stays at 5 until something
    // moves it on.
    if (step >= 0 && step != 5) {
        if (stack && !stack->HaveUI(fw::_UIType::UIPopStarGuide)) stack->Add(fw::_UIType::UIPopStarGuide);
        sdk::BubbleModel::Instance()->Remove();
        sdk::FloatModel::Instance()->Remove();
    }
    // A step whose target is not on the screen is passed over, so the tutorial always ends.
    auto skip = [this, &closeOverlay](int current) {
        if (current >= 10) {
            Data::SetPopStarGuideDazi(-1);
            closeOverlay();
            return;
        }
        Data::SetPopStarGuideDazi(current + 1);
        SetGuideDazi();
    };
    auto sdkButton = [this](std::size_t index) {
        // A row shorter than expected gives null, which the steps below treat as a hidden target.
        return index < sdkBtns.size() ? sdkBtns[index].Get() : nullptr;
    };
    switch (step) {
        case 0:
        case 2:
        case 3: {
            auto* button = step == 0 ? BombBtn.Get() : step == 2 ? RefreshBtn.Get() : BrushBtn.Get();
            if (!PointAt(button)) skip(step);
            break;
        }
        case 1:
        case 4: {
            auto* board = Board();
            // These steps follow arming the bomb or the brush, so they point at a star to use it
            // on. The star is chosen first because PointAt passes it to the guide.
            _guidePopStarBubble = board ? board->GetBubble() : nullptr;
            auto* icon = _guidePopStarBubble && _guidePopStarBubble->icon ? _guidePopStarBubble->icon->GetGameObject() : nullptr;
            if (!PointAt(icon)) {
                // No star to point at (the board is empty): the armed prop goes back to its button.
                if (board) board->popStarDownType = PopStarDownType::Elimination;
                // Stops the pulse of the prop just disarmed, before the next step points
                // elsewhere.
                SetBtnState();
                skip(step);
            }
            break;
        }
        case -1:
        case 5:
            closeOverlay();
            break;
        case 6:
            // Step 6 has no target of its own and leads straight to 7. A prop click during the
            // pause at 5 arrives here.
            skip(step);
            break;
        case 7:
            // The entrance is tested first, so the mask is not placed on a button whose feature is
            // switched off.
            if (!sdk::DEDADUredode::SceneEntrance(sdk::ExtendsSceneType::OldInvited) || !PointAt(sdkButton(1))) skip(step);
            break;
        case 8:
            if (!PointAt(sdkBtn.Get())) skip(step);
            break;
        case 9:
            if (!PointAt(sdkButton(2))) skip(step);
            break;
        case 10: {
            auto* button = sdkButton(3);
            // Repeats PointAt's checks because this step places the mask without calling GuideDes.
            // It has no successor, so a skip from here ends the tutorial; otherwise SdkBtnClick
            // ends it.
            if (!button || !button->ActiveInHierarchy() || !UIPopStarGuide::Instance) {
                skip(step);
                break;
            }
            UIPopStarGuide::Instance->MaskToYuan(button);
            canvas = engine::Ref<engine::Canvas>(button->GetComponent<engine::Canvas>());
            break;
        }
        default:
            break;
    }
}

// ---- banner, tips, score panel

void UIPopStar::ShowNewLevel() {
    // A hidden view shows no banner and reports no level start.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    sdk::SDKReport::TrackGameIn(Data::PopStarLevel());
    Show(NewLevel, true);
    SetText(Level, std::to_string(Data::PopStarLevel() + 1));
    if (auto* player = GamePlayerComponent::Instance.Get()) SetText(Core, player->PopStarGetGoalDes());
    auto self = engine::Ref<UIPopStar>(this);
    if (auto* delay = fw::DelayComponent::Instance.Get()) {
        // The tutorial waits out the banner's time, then picks its target just before the banner
        // goes.
        delay->DelayAction([self] {
            auto* v = self.Get();
            if (!v) return;
            v->SetGuideDazi();
            Show(v->NewLevel, false);
        }, 1.0f);
    }
    // A result panel still open means the labels may show the finished level, so they are read
    // again from the saved state.
    if (Shown(Score)) {
        Show(Score, false);
        SetGoal();
        SetNow();
        SetLv();
    }
    if (Shown(firework)) Show(firework, false);
}

void UIPopStar::ShowTips(int index) { PlayTip(index, 1); }

// The sign of the bonus picks the panel. Zero or more shows the remaining count and the bonus with
// fireworks, so a bonus of 0 still counts as passed. A negative value shows goal against score and
// offers AgainBtn.
void UIPopStar::SetScore(int count) {
    auto* board = Board();
    const int bonus = PopStarBubbleComponent::Score(count);
    // Hidden first so that a button left from an earlier failed level does not appear beside a
    // bonus.
    Show(AgainBtn, false);
    if (bonus >= 0) {
        SetText(CountTxt, Tr("RemainingGems") + "  " + std::to_string(count));
        SetText(ScoreTxt, Tr("RewardScore") + "  " + std::to_string(bonus));
        PlayMascot("achieve_goals", false);
        Show(firework, true);
        idle = false;
        PlaySe(SeType::GameAward);
    } else {
        SetText(CountTxt, Tr("Goal") + std::to_string(TablePopStarLevelList::inst().Goal(Data::PopStarLevel())));
        SetText(ScoreTxt, Tr("Now") + std::to_string(Data::PopStarNow()));
        Show(AgainBtn, true);
        // Stays at 1 while the failed panel waits for an answer; AgainBtnClick sets it back to 0.
        Data::SetPopStarRevival(1);
    }
    (void)board;
    // Shown last, once both texts are filled, so the panel never opens with the previous level's
    // numbers.
    Show(Score, true);
}

void UIPopStar::Slot(bool flag) {
    isWindmill = flag;
    if (sdk::DEDADUredode::SceneEntrance(sdk::ExtendsSceneType::NewLuckyWheel)) {
        // NextGameBtn is not shown on this path; the listener reveals it when the wheel reports
        // back. Without the wheel it appears at once.
        sdk::JQNewWheelModel::Instance()->Show(listener);
        return;
    }
    Show(NextGameBtn, true);
}

void UIPopStar::NextGameBtnClick() {
    // Both labels read the saved level, which this method does not change, so it must already be
    // the level about to be played.
    SetLv();
    SetGoal();
    Show(NextGameBtn, false);
    Show(Score, false);
    Show(firework, false);
    Data::SetPopStarStarts("");
    if (auto* board = Board()) board->NewGame();
}

void UIPopStar::AgainBtnClick() {
    Show(Score, false);
    // The flag is cleared before the board is tested, so it is reset even when there is no board
    // to restart.
    Data::SetPopStarRevival(0);
    auto* board = Board();
    if (!board) return;
    // Has to come before NewGame, while the board still holds the failed game.
    board->NoContinue();
    Data::SetPopStarStarts("");
    board->NewGame();
}

// Only hides what the last result left open; it starts no board and changes no saved data.
void UIPopStar::NewGameSetView() {
    if (Shown(Score)) Show(Score, false);
    if (Shown(firework)) Show(firework, false);
}

void UIPopStar::PlayStarEndEff(bool isEnd) {
    auto* effect = eff.Get();
    if (!effect) return;
    // The object is switched on before Replay, because it was left inactive after an earlier
    // ending run.
    effect->SetActive(true);
    if (auto* player = animationPlayer.Get()) player->Replay();
    if (!isEnd) return;
    // The delayed hide holds the effect object and not the view, so it needs nothing else from
    // this screen. When isEnd is false no hide is scheduled, and the effect stays on until a later
    // call with true.
    engine::Ref<engine::GameObject> target = eff;
    if (auto* delay = fw::DelayComponent::Instance.Get()) {
        delay->DelayAction([target] { Show(target, false); }, 0.34f);
    }
}

} // namespace games
