/*
 * Runs the crazy-bomb HUD: prop buttons, goal and score labels, the new-level and result panels,
 * the SDK buttons and the tutorial that leads through them. Awake collects the scene objects, then
 * Start wires taps and board callbacks to the handlers below. Tutorial progress lives in Data and
 * the player's prop states: a handler stores the next step with Data::SetGuideDazi and then calls
 * the member SetGuideDazi, which draws what is stored. That order matters, because the member
 * takes no argument and shows the old step if called first.
 */
#include "games/crazybomb/UICrazyBomb.h"

#include "engine/anim/TweenShortcuts.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/device/Screen.h"
#include "engine/ui/Image.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/MonoEventComponent.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/ReferenceCollector.h"
#include "framework/SoundComponent.h"
#include "framework/StringUtils.h"
#include "framework/UIComponent.h"
#include "games/crazybomb/Bubble.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/crazybomb/CrazyBombEffects.h"
#include "games/crazybomb/GuidelinesComponent.h"
#include "games/shell/GameManager.h"
#include "games/shell/GamePlayerComponent.h"
#include "games/shell/ViewParts.h"
#include "games/tables/GameTables.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/DoubleExtensions.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SceneType.h"
#include "sdk/core/DEDADUredode.h"
#include "sdk/core/JQCurrencyMallModel.h"
#include "sdk/extends/JQExtendsEntrance.h"
#include "sdk/extends/JQNewWheelModel.h"
#include "sdk/extends/JQNewcomerWelfareEntrance.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/SettlementModel.h"

#include <string>

namespace games {
namespace {

using fw::Data;

BubbleComponent* Board() { return BubbleComponent::Instance.Get(); }
GamePlayerComponent* Player() { return GamePlayerComponent::Instance.Get(); }

// Guide state of a prop, indexed 0 bomb, 1 refresh, 2 brush, 3 windmill. 0 means its guide has not
// begun, 1 that it has begun, 2 that it is done. Without a player the answer is 2, so a tap on a
// prop goes straight to its use.
int PropState(int i) { return Player() ? Player()->GetPropGuideState(i) : 2; }
void SetPropState(int i, int v) {
    if (auto* player = Player()) player->SetPropGuideState(i, v);
}

std::string Text(const std::string& key) { return sdk::LanguagesTool::Ins()->GetTextByKey(key); }

// An empty reference is skipped, so a label missing from the scene costs its text and nothing
// else.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

bool Shown(const engine::Ref<engine::GameObject>& go) {
    auto* object = go.Get();
    return object && object->ActiveSelf();
}

void StopPulse(const engine::Ref<engine::GameObject>& button) {
    if (auto* go = button.Get()) {
        // Killing the tween leaves the scale wherever the pulse had got to, for example 1.13, so
        // it is put back to 1 by hand.
        engine::Tweens::Kill(go->GetTransform());
        go->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

void Pulse(const engine::Ref<engine::GameObject>& button) {
    if (auto* go = button.Get()) {
        // SetBtnState calls this again on each refresh while a mode is on. The running tween is
        // killed and the scale reset first; otherwise endless tweens would pile up on one
        // transform and the new one would start from a half-grown button.
        engine::Tweens::Kill(go->GetTransform());
        go->GetTransform()->SetLocalScale({1, 1, 1});
        engine::TweenScale(go->GetTransform(), 1.2f, 0.5f)->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
    }
}

template <class T>
engine::Ref<T> RefOf(fw::ReferenceCollector* refs, const std::string& key) {
    if (!refs) return {};
    if (auto* object = refs->Get<engine::GameObject>(key)) {
        // The collector stores game objects, so the wanted type decides the way to it: the object
        // itself, its transform cast to the asked type, or a component on it. A failed cast, a
        // missing component or an unknown key gives an empty reference instead of an error, and
        // users of these fields have to check.
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return engine::Ref<T>(object);
        } else if constexpr (std::is_base_of_v<engine::Transform, T>) {
            return engine::Ref<T>(dynamic_cast<T*>(object->GetTransform()));
        } else {
            return engine::Ref<T>(object->GetComponent<T>());
        }
    }
    return {};
}

engine::Ref<engine::Text> ChildText(const engine::Ref<engine::GameObject>& root, const std::string& path) {
    auto* go = root.Get();
    auto* child = go ? go->GetTransform()->Find(path) : nullptr;
    return engine::Ref<engine::Text>(child ? child->GetGameObject()->GetComponent<engine::Text>() : nullptr);
}

engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& root, const std::string& path) {
    auto* go = root.Get();
    auto* child = go ? go->GetTransform()->Find(path) : nullptr;
    return engine::Ref<engine::GameObject>(child ? child->GetGameObject() : nullptr);
}

} // namespace

void UICrazyBomb::Awake() {
    _UIType = fw::_UIType::UICrazyBomb;
    Instance = engine::Ref<UICrazyBomb>(this);
    rectT = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(GetTransform()));
    auto* refs = GetComponent<fw::ReferenceCollector>();
    PauseBtn = RefOf<engine::GameObject>(refs, "PauseBtn");
    BombBtn = RefOf<engine::GameObject>(refs, "BombBtn");
    RefreshBtn = RefOf<engine::GameObject>(refs, "RefreshBtn");
    BrushBtn = RefOf<engine::GameObject>(refs, "BrushBtn");
    WindmillBtn = RefOf<engine::GameObject>(refs, "WindmillBtn");
    BombBtnTV = Child(BombBtn, "TvBg/Tv");
    RefreshBtnTV = Child(RefreshBtn, "TvBg/Tv");
    BrushBtnTV = Child(BrushBtn, "TvBg/Tv");
    WindmillBtnTV = Child(WindmillBtn, "TvBg/Tv");
    BombTxt = ChildText(BombBtn, "Count");
    RefreshTxt = ChildText(RefreshBtn, "Count");
    BrushTxt = ChildText(BrushBtn, "Count");
    WindmillTxt = ChildText(WindmillBtn, "Count");
    NextGameBtn = RefOf<engine::GameObject>(refs, "NextGameBtn");
    AgainBtn = RefOf<engine::GameObject>(refs, "AgainBtn");
    GoalTxt = RefOf<engine::Text>(refs, "GoalTxt");
    NowTxt = RefOf<engine::Text>(refs, "NowTxt");
    LvTxt = RefOf<engine::Text>(refs, "LvTxt");
    GoalDesTxt = RefOf<engine::Text>(refs, "GoalTxt (1)");
    NowDesTxt = RefOf<engine::Text>(refs, "NowTxt (1)");
    LvDesTxt = RefOf<engine::Text>(refs, "LvTxt (1)");
    bubbleParent = RefOf<engine::Transform>(refs, "BubbleParent");
    FractionParent = RefOf<engine::Transform>(refs, "FractionParent");
    if (auto* tips = refs ? refs->Get<engine::GameObject>("Tipss") : nullptr) {
        // At most three tips are taken, and fewer if the object has fewer children, so GetChild is
        // not asked for an index past the end.
        for (int i = 0; i < 3 && i < tips->GetTransform()->ChildCount(); ++i)
            tipsList.emplace_back(tips->GetTransform()->GetChild(i)->GetGameObject());
    }
    NewLevel = RefOf<engine::GameObject>(refs, "NewLevel");
    NewLevelTxt = ChildText(NewLevel, "Bg/Title/NewLevelTxt");
    Level = ChildText(NewLevel, "Bg/Level");
    Core = ChildText(NewLevel, "Bg/Core");
    levelTxt = ChildText(NewLevel, "Bg/Level (1)");
    GoalDesTxt1 = ChildText(NewLevel, "Bg/Core (1)");
    Score = RefOf<engine::GameObject>(refs, "Score");
    CountTxt = ChildText(Score, "Count");
    ScoreTxt = ChildText(Score, "Score");
    firework = RefOf<engine::GameObject>(refs, "firework");
    armature = RefOf<engine::SkeletonAnimation>(refs, "armature");
    edgeCollider2D = RefOf<engine::EdgeCollider2D>(refs, "Jar");
    Point1 = RefOf<engine::Transform>(refs, "Point1");
    Point2 = RefOf<engine::Transform>(refs, "Point2");
    coinText = RefOf<engine::Text>(refs, "coinText");
    nextText = ChildText(NextGameBtn, "Text");
    // An entry is pushed even when its key is missing, which keeps poss[i] matched to "Pos" i + 1.
    // GuidelinesComponent::GuideDes indexes this list by prop and checks for the empty entry
    // itself.
    for (const char* key : {"Pos1", "Pos2", "Pos3", "Pos4"}) poss.push_back(RefOf<engine::Transform>(refs, key));
    // Keys are read as sdkBtns0, sdkBtns1 and so on up to the first gap. The position in the
    // vector is therefore the number in the key, which SdkButton and SdkBtnClick(int) rely on; a
    // gap in the numbering would drop the buttons after it.
    for (int i = 0;; ++i) {
        auto button = RefOf<engine::GameObject>(refs, "sdkBtns" + std::to_string(i));
        if (!button) break;
        sdkBtns.push_back(button);
    }
    sdkBtn = RefOf<engine::GameObject>(refs, "sdkBtn");
    sdkBtnHLG = RefOf<engine::GridLayoutGroup>(refs, "sdkBtnHLG");
}

void UICrazyBomb::OnEnable() {
    if (auto* mascot = armature.Get()) {
        // The entrance starts at once and the second animation is queued behind it on track 0, so
        // it does not cut the entrance short.
        mascot->Play("come_in", 1);
        mascot->state.AddAnimation(0, "achieve_goals", false, 0);
    }
    FitJar();
}

// Stretches the jar's collider to the width of the HUD, so that the walls stand at the screen
// edges on different aspect ratios. For a width of 1080 the x values become -540, -540, 540, 540.
// The two top points keep their heights, and the two bottom ones take theirs from Point1 and
// Point2 when those exist. A collider with fewer than four points is left as it is, since indexes
// 0 to 3 are read.
void UICrazyBomb::FitJar() {
    auto* edge = edgeCollider2D.Get();
    auto* rect = rectT.Get();
    if (!edge || !rect) return;
    const float w = rect->GetRect().width;
    auto points = edge->Points();
    if (points.size() < 4) return;
    const float low1 = Point1 ? Point1->LocalPosition().y : points[1].y;
    const float low2 = Point2 ? Point2->LocalPosition().y : points[2].y;
    edge->SetPoints({{-w / 2, points[0].y}, {-w / 2, low1}, {w / 2, low2}, {w / 2, points[3].y}});
}

void UICrazyBomb::Start() {
    // Under a notch the top bar moves down out of it.
    const auto safe = engine::Screen::SafeArea();
    // The safe area is measured from the bottom, so what remains above it is the notch: height
    // 2400 with y 0 and safe height 2300 leaves 100, and the bar's top edge moves to -55. The cast
    // to int ignores a difference below one pixel. The offset is fixed and does not grow with the
    // notch.
    if (static_cast<int>(static_cast<float>(engine::Screen::Height()) - (safe.y + safe.height)) != 0) {
        if (auto* top = dynamic_cast<engine::RectTransform*>(GetTransform()->Find("UI/Root")))
            top->SetOffsetMax({top->OffsetMax().x, -55});
    }
    SetText(coinText, Data::Coin());
    if (auto* player = Player()) player->InitOver();
    // Handlers capture this reference instead of the raw pointer and ask it at the time of the
    // call, because a tap, tween or advert may report back after the HUD is gone.
    auto self = engine::Ref<UICrazyBomb>(this);
    auto* events = fw::MonoEventComponent::Instance();
    events->AddClickTrigger(PauseBtn.Get(), [] {
        if (auto* stack = fw::UIComponent::instance.Get()) stack->Add(fw::_UIType::UICrazyPause);
    });
    // The order is the prop index used by OnProp, Reward and the guide states, so reordering the
    // array would make a button act as another prop.
    const engine::Ref<engine::GameObject> props[] = {BombBtn, RefreshBtn, BrushBtn, WindmillBtn};
    for (int i = 0; i < 4; ++i) {
        events->AddClickTrigger(props[i].Get(), [self, i] {
            if (auto* hud = self.Get()) hud->OnProp(i);
        });
    }
    events->AddClickTrigger(NextGameBtn.Get(), [self] {
        if (auto* hud = self.Get()) hud->OnNextGame();
    });
    events->AddClickTrigger(AgainBtn.Get(), [self] {
        if (auto* hud = self.Get()) hud->OnAgain();
    });
    // Bound to the HUD: a listener of a left scene is dropped, never called.
    sdk::JQCurrencyMallModel::scoreSyncListener.Add(self, [self](double coin) {
        if (auto* hud = self.Get()) hud->CurrencyUpdate(coin);
    });
    if (auto* shell = GameManager::Instance.Get()) {
        // The shell keeps this callback, which looks the HUD up when it runs: with the HUD gone,
        // neither the save nor the pool cleanup in ExitCleanup takes place.
        shell->exitGameCallBack = [self] {
            if (auto* hud = self.Get()) hud->ExitCleanup();
        };
    }
    Show(Score, false);
    SetBtnState();
    SetGoal();
    SetNow();
    SetLv();
    SetLanguage();
    if (auto* board = Board()) {
        // -1 means that no tutorial step is pending. With a step stored, the call is left out
        // here; OnProp makes it once the windmill step has ended.
        if (Data::GuideDazi() == -1) board->Dong();
        // The board brackets its game-over phase with these two callbacks, so props are locked
        // from the first to the second.
        board->GameOverStart = [self] {
            if (auto* hud = self.Get()) hud->LockProps(true);
        };
        board->GameOverEnd = [self] {
            if (auto* hud = self.Get()) hud->LockProps(false);
        };
    }
    for (std::size_t k = 0; k < sdkBtns.size(); ++k) {
        events->AddClickTriggerNoTween(sdkBtns[k].Get(), std::function<void(int)>([self](int index) {
            if (auto* hud = self.Get()) hud->SdkBtnClick(index);
        }), static_cast<int>(k));
    }
    events->AddClickTriggerNoTween(sdkBtn.Get(), [self] {
        if (auto* hud = self.Get()) hud->SdkBtnClick();
    });
    // Indexes 2 to 4 are read below, so at least five buttons must have been found. With fewer,
    // none of the three entrances is flushed.
    if (sdkBtns.size() > 4) {
        if (auto* pool = ComponentOf<sdk::JQBonusPoolEntrance>(sdkBtns[2]).Get()) pool->FlushUI();
        if (auto* welfare = ComponentOf<sdk::JQNewcomerWelfareEntrance>(sdkBtns[3]).Get()) welfare->FlushUI();
        if (auto* daily = ComponentOf<sdk::JQDailyBonusEntrance>(sdkBtns[4]).Get()) daily->FlushUI();
    }
    SetSDKBtn();
    if (auto* mascot = armature.Get()) {
        // Drawn inside the HUD: over its own images, under every view opened above it.
        mascot->SetSortingOrder(sortingOrder + 5);
        mascot->state.Complete.Add(self, [self](engine::skeleton::TrackEntry& entry) {
            if (auto* hud = self.Get()) hud->OnMascotLoop(entry.AnimationName());
        });
    }
}

void UICrazyBomb::ExitCleanup() {
    if (auto* player = Player()) player->SaveData();
    fw::ObjectPoolUtils<Bubble>::Cleanup();
    fw::ObjectPoolUtils<RedBurst>::Cleanup();
    fw::ObjectPoolUtils<Link>::Cleanup();
    fw::ObjectPoolUtils<Boom>::Cleanup();
    fw::ObjectPoolUtils<Fraction>::Cleanup();
}

// Locks in two places: the flag makes OnProp return at once, and the raycast switch keeps the
// button image from receiving the tap. The flag still holds for a button that has no Image
// component.
void UICrazyBomb::LockProps(bool locked) {
    propsLocked_ = locked;
    for (const auto& button : {BombBtn, RefreshBtn, BrushBtn, WindmillBtn}) {
        if (auto* go = button.Get())
            if (auto* image = go->GetComponent<engine::Image>()) image->SetRaycastTarget(!locked);
    }
}

void UICrazyBomb::SetGoal() { SetText(GoalTxt, Player() ? Player()->GetGoalDes() : ""); }
void UICrazyBomb::SetNow() { SetText(NowTxt, Player() ? Player()->GetNowDes() : std::to_string(Data::Now())); }
// Levels are stored from zero and shown from one, so the tests for Data::Level() == 5 in this
// class concern the level the player sees as 6.
void UICrazyBomb::SetLv() { SetText(LvTxt, std::to_string(Data::Level() + 1)); }

// Counts the score label up over 0.3 seconds. The values in between are cut to whole numbers and
// written bare; the closing callback runs the plain SetNow, which puts back the player's own
// wording and the stored score, whatever the last tween value was.
void UICrazyBomb::SetNow(std::int32_t add, std::int32_t totalAdd) {
    auto self = engine::Ref<UICrazyBomb>(this);
    fw::StringUtils::DynamicDigital(
        0.3f, add, totalAdd,
        [self](float value) {
            if (auto* hud = self.Get()) SetText(hud->NowTxt, std::to_string(static_cast<int>(value)));
        },
        [self] {
            if (auto* hud = self.Get()) hud->SetNow();
        });
}

void UICrazyBomb::SetLanguage() {
    SetText(NewLevelTxt, Text("NewLevel"));
    SetText(levelTxt, Text("Level") + ":");
    SetText(GoalDesTxt1, Text("Goal"));
    SetText(GoalDesTxt, Text("Goal"));
    SetText(NowDesTxt, Text("Now"));
    SetText(LvDesTxt, Text("LV"));
    SetText(nextText, Text("Next"));
}

void UICrazyBomb::CurrencyUpdate(double amount) {
    Data::SetCoin(sdk::DoubleExtensions::ToCurrencyString(amount, true));
    SetText(coinText, Data::Coin());
}

// Brings the prop buttons in line with Data and the board's mode, so it has to be called after a
// change to either. A count of 0 shows the "Tv" badge, the same condition under which OnProp
// offers an advert instead of the prop. Without a board the mode counts as Elimination and neither
// button pulses.
void UICrazyBomb::SetBtnState() {
    SetText(BombTxt, std::to_string(Data::BombCount()));
    SetText(RefreshTxt, std::to_string(Data::RefreshCount()));
    SetText(BrushTxt, std::to_string(Data::BrushCount()));
    SetText(WindmillTxt, std::to_string(Data::WindmillCount()));
    Show(BombBtnTV, Data::BombCount() == 0);
    Show(RefreshBtnTV, Data::RefreshCount() == 0);
    Show(BrushBtnTV, Data::BrushCount() == 0);
    Show(WindmillBtnTV, Data::WindmillCount() == 0);
    const DownType mode = Board() ? Board()->downType : DownType::Elimination;
    if (mode == DownType::Bomb) {
        Pulse(BombBtn);
        StopPulse(BrushBtn);
    } else if (mode == DownType::Brush) {
        StopPulse(BombBtn);
        Pulse(BrushBtn);
    } else {
        StopPulse(BombBtn);
        StopPulse(BrushBtn);
    }
}

// Handles a tap on a prop. With no stock it leads to the advert. Otherwise the first tap, at state
// 0, merely opens the prop's guide and uses nothing up; the next tap does the work. Bomb and brush
// then switch the board's mode on or off and leave their stock alone here, while refresh and
// windmill act at once and take one from theirs.
void UICrazyBomb::OnProp(int prop) {
    auto* board = Board();
    if (!board || propsLocked_) return;
    const int stock[] = {Data::BombCount(), Data::RefreshCount(), Data::BrushCount(), Data::WindmillCount()};
    if (stock[prop] <= 0) {
        // Refresh and windmill act on the board at once: not while a brush runs.
        if ((prop == 1 || prop == 3) && !BubbleComponent::canProp) return;
        RefillByAdvert(prop);
        return;
    }
    // Read before the switch, so the later tests see the state the tap began with, even after
    // SetPropState has changed it.
    const int state = PropState(prop);
    switch (prop) {
        case 0:
            if (state == 0) {
                SetPropState(0, 1);
                Data::SetGuideDazi(0);
                SetGuideDazi();
                return;
            }
            // A second tap on the active bomb switches back to Elimination, which lets the player
            // cancel without spending it. From state 1 the tap also moves the guide on to step 1,
            // pointing at a bubble.
            board->downType = board->downType != DownType::Bomb ? DownType::Bomb : DownType::Elimination;
            SetBtnState();
            if (state == 1) {
                SetPropState(0, 2);
                Data::SetGuideDazi(1);
                SetGuideDazi();
            }
            return;
        case 1:
            if (state == 0) {
                SetPropState(1, 1);
                Data::SetGuideDazi(2);
                SetGuideDazi();
                return;
            }
            board->Refresh();
            board->downType = DownType::Elimination;
            Data::SetRefreshCount(Data::RefreshCount() - 1);
            SetBtnState();
            // On this level the guides are chained. After a refresh the brush comes next if its
            // state is 0, then the windmill, and with both begun the tutorial ends at -1. For
            // states 2, 2, 0, 0 the brush goes to 1 and step 3 is shown. On other levels a refresh
            // made from state 1 just closes its own guide.
            if (Data::Level() == 5) {
                if (PropState(2) == 0) {
                    SetPropState(2, 1);
                    Data::SetGuideDazi(3);
                } else if (PropState(3) != 0) {
                    Data::SetGuideDazi(-1);
                } else {
                    SetPropState(3, 2);
                    Data::SetGuideDazi(5);
                }
                SetGuideDazi();
            } else if (state == 1) {
                SetPropState(1, 2);
                Data::SetGuideDazi(-1);
                SetGuideDazi();
            }
            return;
        case 2:
            if (state == 0) {
                SetPropState(2, 1);
                Data::SetGuideDazi(3);
                SetGuideDazi();
                return;
            }
            board->downType = board->downType != DownType::Brush ? DownType::Brush : DownType::Elimination;
            SetBtnState();
            if (state == 1) {
                SetPropState(2, 2);
                Data::SetGuideDazi(4);
                SetGuideDazi();
            }
            return;
        default:
            if (state == 0) {
                // The windmill skips state 1: nothing has to be aimed afterwards, so its end is
                // recognised below by the stored step 5 and not by the prop state.
                SetPropState(3, 2);
                Data::SetGuideDazi(5);
                SetGuideDazi();
                return;
            }
            board->Windmill(false);
            board->downType = DownType::Elimination;
            Data::SetWindmillCount(Data::WindmillCount() - 1);
            SetBtnState();
            if (Data::GuideDazi() == 5) {
                Data::SetGuideDazi(-1);
                SetGuideDazi();
                board->Dong();
            }
            return;
    }
}

// Offers an advert for an empty prop. The flag is lowered first so that an earlier advert cannot
// pay for this one. Both finish callbacks raise the same flag and the prize is given on close, so
// an advert that reports both still pays once, and one closed without either pays nothing.
void UICrazyBomb::RefillByAdvert(int prop) {
    isReward = false;
    auto self = engine::Ref<UICrazyBomb>(this);
    auto earned = [self] {
        if (auto* hud = self.Get()) hud->isReward = true;
    };
    const std::string placement = sdk::ToString(sdk::SettlementModel::Instance()->sceneType);
    sdk::AdModel::Play(placement, sdk::AdType::reward, sdk::BannerType::size_smart,
                       sdk::AdCallbacks{{sdk::adCallbackType::loadShow, [] {}},
                                        {sdk::adCallbackType::loadFail, [] {}},
                                        {sdk::adCallbackType::playFinish, earned},
                                        {sdk::adCallbackType::rewardFinish, earned},
                                        {sdk::adCallbackType::close,
                                         [self, prop] {
                                             auto* hud = self.Get();
                                             if (hud && hud->isReward) hud->Reward(prop);
                                         }}},
                       engine::Ref<engine::Object>(this));
}

// Bomb and brush receive a stock of 1, set rather than added because OnProp sends them here at
// zero or below; the player still has to tap to use it. Refresh and windmill are carried out right
// away, so their count stays as it was and the "Tv" badge remains.
void UICrazyBomb::Reward(int prop) {
    auto* board = Board();
    switch (prop) {
        case 0: Data::SetBombCount(1); break;
        case 2: Data::SetBrushCount(1); break;
        case 1:
            if (board) {
                board->Refresh();
                board->downType = DownType::Elimination;
            }
            break;
        default:
            if (board) {
                board->Windmill(false);
                board->downType = DownType::Elimination;
            }
            break;
    }
    SetBtnState();
}

// Moves the tutorial on after a bomb was used. On level index 5 it takes the first prop with state
// 0, in the order refresh, brush, windmill. The brush is put to 1 because its own tap must still
// lead to step 4, the bubble; refresh and windmill have no such second step and go straight to 2.
// Elsewhere a pending step is simply ended.
void UICrazyBomb::AfterBombTap() {
    if (Data::Level() == 5) {
        if (PropState(1) == 0) {
            SetPropState(1, 2);
            Data::SetGuideDazi(2);
        } else if (PropState(2) == 0) {
            SetPropState(2, 1);
            Data::SetGuideDazi(3);
        } else if (PropState(3) == 0) {
            SetPropState(3, 2);
            Data::SetGuideDazi(5);
        } else {
            Data::SetGuideDazi(-1);
        }
        SetGuideDazi();
    } else if (Data::GuideDazi() != -1) {
        Data::SetGuideDazi(-1);
        SetGuideDazi();
    }
}

void UICrazyBomb::AfterBrush() {
    if (Data::Level() == 5) {
        // In the chain only the windmill follows the brush, so no other state is looked at.
        if (PropState(3) == 0) {
            SetPropState(3, 2);
            Data::SetGuideDazi(5);
        } else {
            Data::SetGuideDazi(-1);
        }
        SetGuideDazi();
    } else if (Data::GuideDazi() != -1) {
        Data::SetGuideDazi(-1);
        SetGuideDazi();
    }
}

// Draws the step stored in Data. Steps 0, 2, 3 and 5 point at the bomb, refresh, brush and
// windmill buttons; 1, 4 and 12 point at a bubble; -1 takes the guide away.
void UICrazyBomb::SetGuideDazi() {
    // The target lifted for the last step goes back to the HUD's own layer before a new one is
    // chosen. Without this, two targets could stand above the dim when the tutorial goes from one
    // button straight to the next.
    if (auto* previous = canvas.Get()) previous->SetSortingOrder(sortingOrder + 1);
    canvas = {};
    auto* stack = fw::UIComponent::instance.Get();
    int step = Data::GuideDazi();
    std::shared_ptr<Bubble> bubble;
    if (step == 1 || step == 4 || step == 12) {
        // A step whose bubble is not there (the jar is empty) is skipped rather than pointed at nothing.
        bubble = Board() ? Board()->GetBubble(step == 12 ? 10 : -1) : nullptr;
        if (!bubble || !bubble->icon) {
            Data::SetGuideDazi(-1);
            step = -1;
        }
    }
    if (step == -1) {
        // An overlay is not opened just to be cleared: with none alive, ending the tutorial does
        // nothing more.
        if (auto* overlay = GuidelinesComponent::Instance.Get()) overlay->SetGuideMaks();
        return;
    }
    if (step < 0) return;
    sdk::BubbleModel::Instance()->Remove();
    sdk::FloatModel::Instance()->Remove();
    auto* overlay = GuidelinesComponent::Instance.Get();
    // A live overlay is reused, so moving from step to step does not stack a second dim over the
    // first.
    if (!overlay && stack) overlay = stack->Add<GuidelinesComponent>(fw::_UIType::UICrazyGuide);
    if (!overlay) return;
    engine::GameObject* target = nullptr;
    switch (step) {
        case 0: target = BombBtn.Get(); break;
        case 2: target = RefreshBtn.Get(); break;
        case 3: target = BrushBtn.Get(); break;
        case 5: target = WindmillBtn.Get(); break;
        default: break;
    }
    if (target) {
        overlay->MaskToYuan(target);
        overlay->GuideDes(nullptr);
        // Taken after MaskToYuan, which deals with the target, and kept so that the next call can
        // lower this canvas again.
        canvas = overlay->targetC;
    } else if (bubble) {
        guideBubble = bubble;
        overlay->MaskToYuan(bubble->icon->GetGameObject());
        overlay->GuideDes(bubble);
        canvas = overlay->targetC;
    }
}

// Announces a level and starts or resumes the tutorial. On level index 5 the first prop with state
// 0 gets its guide: states 2, 0, 0, 0 put refresh to 2 and show step 2.
void UICrazyBomb::ShowNewLevel(bool) {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    setGuideDazi = true;
    sdk::SDKReport::TrackGameIn(Data::Level());
    SetText(Level, std::to_string(Data::Level() + 1));
    SetText(Core, Player() ? Player()->GetGoalDes() : "");
    if (Data::Level() == 5) {
        bool started = true;
        if (PropState(0) == 0) {
            SetPropState(0, 1);
            Data::SetGuideDazi(0);
        } else if (PropState(1) == 0) {
            SetPropState(1, 2);
            Data::SetGuideDazi(2);
        } else if (PropState(2) == 0) {
            SetPropState(2, 1);
            Data::SetGuideDazi(3);
        } else if (PropState(3) == 0) {
            SetPropState(3, 2);
            Data::SetGuideDazi(5);
        } else {
            started = false;
        }
        if (started) {
            setGuideDazi = false;
            SetGuideDazi();
        }
    }
    auto* stack = fw::UIComponent::instance.Get();
    // Reached with the flag still true when no new guide was started above. The step stored in
    // Data is then drawn again, unless the guide view is already open.
    if (setGuideDazi && !(stack && stack->HaveUI("UICrazyGuide"))) SetGuideDazi();
    if (!Data::Bubbles().empty())
        if (auto* board = Board()) board->Inspect();
    if (Shown(Score)) {
        Show(Score, false);
        SetGoal();
        SetNow();
        SetLv();
    }
    if (Shown(firework)) Show(firework, false);
}

// Fills the result panel from the number of gems left. BubbleComponent::Score decides the outcome:
// zero or more is a win, with the bonus, fireworks and the Next button; a negative value is a
// loss, with goal against score and the Again button. Thus a bonus of 0 still wins.
void UICrazyBomb::SetScore(std::int32_t count) {
    const std::int32_t bonus = BubbleComponent::Score(count);
    Show(AgainBtn, false);
    if (bonus >= 0) {
        SetText(CountTxt, Text("RemainingGems") + "  " + std::to_string(count));
        SetText(ScoreTxt, Text("RewardScore") + "  " + std::to_string(bonus));
        PlayMascot("achieve_goals", false);
        Show(firework, true);
        Show(NextGameBtn, true);
        idle = false;
        if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlaySe(fw::SoundClassify::SeType::GameAward, 1);
    } else {
        SetText(CountTxt, Text("Goal") + std::to_string(TableCrazyLevelList::inst().Goal(Data::Level())));
        SetText(ScoreTxt, Text("Now") + std::to_string(Data::Now()));
        Show(AgainBtn, true);
        Show(NextGameBtn, false);
        // The loss is recorded in Data while the panel waits; OnAgain sets it back to 0.
        Data::SetRevival(1);
    }
    // No prop may act on the board behind the panel.
    LockProps(true);
    Show(Score, true);
    // The last sibling is drawn on top, so the panel is moved first and the firework after it;
    // swapped, the panel would cover the burst.
    if (auto* go = Score.Get()) go->GetTransform()->SetAsLastSibling();
    // The fireworks burst over the panel, not behind its shade.
    if (auto* go = firework.Get()) go->GetTransform()->SetAsLastSibling();
}

// The labels are written before NewGame runs, so they show the level and goal stored at the moment
// of the tap.
void UICrazyBomb::OnNextGame() {
    SetLv();
    SetGoal();
    Show(Score, false);
    Show(firework, false);
    if (auto* board = Board()) board->NewGame(false);
}

void UICrazyBomb::OnAgain() {
    Show(Score, false);
    Data::SetRevival(0);
    if (auto* board = Board()) {
        board->NoContinue();
        board->NewGame(false);
    }
}

void UICrazyBomb::NewGameSetView() {
    if (Shown(Score)) Show(Score, false);
    if (Shown(firework)) Show(firework, false);
}

void UICrazyBomb::Slot() {
    if (sdk::DEDADUredode::SceneEntrance(sdk::ExtendsSceneType::NewLuckyWheel)) sdk::JQNewWheelModel::Instance()->Show(nullptr);
}

engine::GameObject* UICrazyBomb::SdkButton(std::size_t index) const {
    return index < sdkBtns.size() ? sdkBtns[index].Get() : nullptr;
}

// A button needs both its SDK entrance open and its guide flag far enough. With the entrances
// open, SDKBtnGuideDazi 1 shows the button at index 1 and hides sdkBtn, and 2 shows both. The
// button at index 4 follows IsDailyBonus instead.
void UICrazyBomb::SetSDKBtn() {
    using sdk::DEDADUredode;
    using sdk::ExtendsSceneType;
    if (auto* invite = SdkButton(1))
        invite->SetActive(DEDADUredode::SceneEntrance(ExtendsSceneType::OldInvited) && Data::SDKBtnGuideDazi() > 0);
    if (auto* daily = SdkButton(4))
        daily->SetActive(DEDADUredode::SceneEntrance(ExtendsSceneType::DailyBonus) && Data::IsDailyBonus() == 1);
    Show(sdkBtn, DEDADUredode::SceneEntrance(ExtendsSceneType::IntegralWall) && Data::SDKBtnGuideDazi() > 1);
}

// True places the button at index 3 by hand; false gives the row back to the grid. The grid is
// switched off before the position is set, since an active layout would move the button back. The
// x is 210 when the daily bonus entrance is open and 50 otherwise.
void UICrazyBomb::SetSdkHLG(bool flag) {
    auto* grid = sdkBtnHLG.Get();
    if (!flag) {
        if (grid) grid->SetEnabled(true);
        return;
    }
    auto* welfare = SdkButton(3);
    auto* rect = welfare ? dynamic_cast<engine::RectTransform*>(welfare->GetTransform()) : nullptr;
    if (rect) rect->SetSizeDelta({100, 100});
    if (grid) grid->SetEnabled(false);
    if (rect) {
        const bool daily = sdk::DEDADUredode::SceneEntrance(sdk::ExtendsSceneType::DailyBonus);
        rect->SetLocalPosition({daily ? 210.0f : 50.0f, 31, 0});
    }
}

// An SDK button's guide flag has moved on: the tutorial ends, and the buttons that follow the
// flags are shown anew when `buttons`.
void UICrazyBomb::SdkGuideDone(bool buttons) {
    Data::SetGuideDazi(-1);
    if (buttons) SetSDKBtn();
    SetGuideDazi();
}

// A tap counts here just when it meets the waiting flag value, which it then moves on, so
// repeating it changes nothing more. Index 0 turns step 11 into step 12, the bubble. Index 4 also
// sets SDKBtnGuideDazi back to 0, so SetSDKBtn hides the button at index 1 and sdkBtn again.
void UICrazyBomb::SdkBtnClick(int index) {
    if (index == 0 && Data::GuideDazi() == 11) {
        Data::SetGuideDazi(12);
        SetGuideDazi();
    } else if (index == 1 && Data::SDKBtnGuideDazi() == 0) {
        Data::SetSDKBtnGuideDazi(1);
        SdkGuideDone(true);
    } else if (index == 2 && Data::IsShowBonus() == 0) {
        Data::SetIsShowBonus(1);
        SdkGuideDone(false);
    } else if (index == 3 && Data::NewPTask() == 0) {
        Data::SetNewPTask(1);
        SdkGuideDone(false);
    } else if (index == 4 && Data::IsDailyBonus() == 0) {
        Data::SetIsDailyBonus(1);
        Data::SetSDKBtnGuideDazi(0);
        SdkGuideDone(true);
    }
}

void UICrazyBomb::SdkBtnClick() {
    // Accepts the tap at flag 1 alone and moves it to 2, the value from which SetSDKBtn keeps this
    // button shown.
    if (Data::SDKBtnGuideDazi() != 1) return;
    Data::SetSDKBtnGuideDazi(2);
    SdkGuideDone(true);
}

void UICrazyBomb::ShowTips(int index) { PlayTip(index, 0); }

} // namespace games
