/*
 * Runs a level from its first layout or restored save to the test of its goal. A tap or prop marks
 * bubbles, recycles them, adds to the stored score and then asks for Inspect, which starts a
 * timer. When the timer runs out in Update, GameOver looks for a touching pair of one colour;
 * without one the remaining bubbles are swept and Target compares the score with the goal.
 * startPos is shared by these steps as the place where a gain is shown, and a z of -100 marks it
 * as unset.
 */
#include "games/crazybomb/BubbleComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/JsonHelper.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/SoundComponent.h"
#include "framework/TimeHelper.h"
#include "framework/UIComponent.h"
#include "games/crazybomb/CrazyBombEffects.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/shell/GameManager.h"
#include "games/tables/GameTables.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/PlayerInfo.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/SDKViewLifeListener.h"
#include "sdk/core/TrackModel.h"
#include "sdk/extends/JQChristmasTaskModel.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/RateGuideModel.h"
#include "sdk/pages/ScratchCardModel.h"

#include <algorithm>
#include <string>

namespace games {
namespace {

using Pool = fw::ObjectPoolUtils<Bubble>;
using SeType = fw::SoundClassify::SeType;

// Without a delay component the action is dropped, not run at once as Bubble::Recycle does with
// its own.
void Later(float seconds, std::function<void()> action) {
    if (auto* delay = fw::DelayComponent::Instance.Get()) delay->DelayAction(std::move(action), seconds);
}

void PlaySe(SeType se) {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlaySe(se, 1);
}

UICrazyBomb* Hud() { return UICrazyBomb::Instance.Get(); }

} // namespace

void BubbleComponent::Awake() {
    fw::TimeHelper::SignUpdate();
    Instance = engine::Ref<BubbleComponent>(this);
    // canProp is static and outlives the scene, so a brush cut short by leaving would otherwise
    // keep the props locked here.
    canProp = true;
    // The counters are stored: a listener that outlives the scene still resets the right one.
    popBoxCallBack = std::make_shared<sdk::SDKCallBack>([](int code) {
        if (code == 0 || code == 1 || code == 2) fw::Data::SetPopBox1Count(0);
    });
    // A code other than 0 leaves the counter as it is, so the next clearing tap passes the
    // threshold again and asks once more.
    CardCallBack = std::make_shared<sdk::SDKCallBack>([](int code) {
        if (code == 0) fw::Data::SetPopBoxCount(0);
    });
    bubbleCallBack = std::make_shared<sdk::SDKCallBack>([](int code) {
        if (code == 0) fw::Data::SetBubbleBoxCount(0);
    });
    floatCallBack = std::make_shared<sdk::SDKCallBack>([](int code) {
        if (code == 0) fw::Data::SetFloatBoxCount(0);
    });
    y = fw::UIComponent::IsPad() ? -75 : -330;
}

// The wait gives the pile 2.5 seconds to settle before positions are compared. While inspectSwitch
// stays on, the test repeats every 2.5 seconds.
void BubbleComponent::Update() {
    if (!inspectSwitch) return;
    inspectTime += engine::Time::DeltaTime();
    if (inspectTime >= 2.5f) {
        inspectTime = 0;
        GameOver();
    }
}

// The id is the list size after the push, so a fresh board counts from 1. The caller still sets
// colour and box mark and has Bubble::Init draw them.
std::shared_ptr<Bubble> BubbleComponent::AddBubble(engine::Vector2 local) {
    auto bubble = Pool::GetObj();
    bubbles.push_back(bubble);
    bubble->id = static_cast<std::int32_t>(bubbles.size());
    bubble->SetName("bubble" + std::to_string(bubble->id));
    bubble->SetPos(local);
    return bubble;
}

// The row is a position in the table's list, while NewGame passes a row's id, so the two must
// agree. A row out of range, such as the -1 of LvRandom, gives an empty layout.
std::vector<BubbleColor> BubbleComponent::LayoutOf(std::int32_t row) const {
    const auto& table = TableCrazyGameConfigList::inst();
    if (row < 0 || row >= static_cast<int>(table.list.size())) return {};
    auto cells = fw::JsonHelper::FromJson<std::vector<BubbleColor>>(table.list[static_cast<size_t>(row)].config);
    if (!cells) {
        engine::Log::Warning("crazy bomb: layout row " + std::to_string(row) + " does not parse: " + cells.error());
        return {};
    }
    return *cells;
}

void BubbleComponent::NewGame(bool) {
    fw::Data::SetEliminateCount(0);
    // Bubble::Recycle removes the bubble from the list, so a copy is walked.
    for (auto& bubble : std::vector<std::shared_ptr<Bubble>>(bubbles)) bubble->Recycle(0, false);
    bubbles.clear();
    const std::int32_t row = LvRandom();
    bc = LayoutOf(row);
    float cx = static_cast<float>(x), cy = static_cast<float>(y);
    int column = 0;
    // Fills rows from the bottom up, `index` bubbles to a row: 75 in rows of 8 make nine full rows
    // and one of three. The random offset is added to cx itself, so it carries on along the row
    // until the next row starts again at x.
    for (int k = 0; k < kBoardSize; ++k) {
        auto bubble = AddBubble({cx, cy});
        // Cells the layout lacks are coloured as a board without a layout is.
        if (k < static_cast<int>(bc.size())) {
            bubble->bubbleType = static_cast<BubbleType>(std::clamp(bc[static_cast<size_t>(k)].color, 0, 4));
        } else if (fw::Data::Level() <= 0) {
            bubble->bubbleType = BubbleType::red;
        }
        bubble->_box = 0;
        bubble->Init();
        const int jitter = engine::Random::Range(-5, 6);
        if (column + 1 == index) {
            cy += static_cast<float>(_y);
            cx = static_cast<float>(x);
            column = 0;
        } else {
            cx += static_cast<float>(_x + jitter);
            ++column;
        }
    }
    // Clearing _isSatisfy lets Target judge the new level; while it is set, Target only repeats
    // its last answer.
    isOver = isWindmill = _isSatisfy = false;
    inspectSwitch = false;
    if (GameOverEnd) GameOverEnd();
    if (auto* hud = Hud()) {
        hud->ShowNewLevel(false);
        hud->ComeInAnimation(false);
    }
}

// Stored levels count from 0 and the table's from 1, so level 0 takes the first row whose Level is
// 1. Nothing here is random.
std::int32_t BubbleComponent::LvRandom() const {
    const auto& table = TableCrazyGameConfigList::inst();
    for (const auto& row : table.list)
        if (row.Level == fw::Data::Level() + 1) return row.id;
    return -1;
}

// Compares squares to avoid a root, and a distance equal to the limit still touches. With an
// rValue of 7744, an offset of (60, 60) gives 7200 and touches, while (80, 40) gives 8000 and does
// not.
bool BubbleComponent::Circle(const Bubble& a, const Bubble& b) {
    const engine::Vector2 d = a.GetPos() - b.GetPos();
    return d.x * d.x + d.y * d.y <= a.rValue;
}

// Walks the chain depth first. A bubble is marked before the search goes on from it, so none is
// counted twice and the recursion ends; the caller must have marked the first one. An unset
// startPos takes the place of the tapped bubble, and the deeper calls then leave it alone.
void BubbleComponent::FindElimination(Bubble& b) {
    if (startPos.z == -100) startPos = {b.GetPos().x, b.GetPos().y, 0};
    for (auto& c : std::vector<std::shared_ptr<Bubble>>(bubbles)) {
        if (c.get() == &b) continue;
        if (c->bubbleType == b.bubbleType && !c->willElimination && Circle(b, *c)) {
            ++eliminationCount;
            c->willElimination = true;
            FindElimination(*c);
        }
    }
}

void BubbleComponent::Elimination() {
    // A lone bubble is no chain: its mark is taken back, nothing is scored and the tap is not
    // counted.
    if (eliminationCount == 1) {
        for (auto& bubble : bubbles) {
            if (bubble->willElimination) {
                bubble->willElimination = false;
                break;
            }
        }
        startPos.z = -100;
        return;
    }
    ClickCount();
    // Pops run from the newest bubble to the oldest, 0.05 seconds apart. Four bubbles go at 0,
    // 0.05, 0.1 and 0.15 seconds, and Inspect follows at 1.15, a second after the last.
    const auto walk = bubbles;
    int j = 0;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        if (!(*it)->willElimination) continue;
        (*it)->Recycle(static_cast<float>(j) * 0.05f, true);
        ++j;
    }
    // AddFration takes the number cleared less one and adds it back itself; the other callers keep
    // to this too.
    AddFration(j - 1);
    auto self = engine::Ref<BubbleComponent>(this);
    Later(static_cast<float>(j - 1) * 0.05f + 1.0f, [self] {
        if (auto* board = self.Get()) board->Inspect();
    });
    fw::Data::SetEliminateCount(fw::Data::EliminateCount() + 1);
}

// Two bubbles give 25 points, three give 50 and four give 85. AddFraction is what one more bubble
// would add: for n = 3 it is 35, the step from 50 to 85.
std::int32_t BubbleComponent::Fraction(std::int32_t n) {
    fraction = 10;
    AddFraction = 15;
    if (n <= 1) return 10;
    fraction = 5 * n * n + 5;
    AddFraction = 10 * n + 5;
    return fraction;
}

// Bonus for the c bubbles left at the end: 1150 for none, 1110 for one, 1000 for three and 10 for
// twelve. The formula turns negative at 13, so larger counts are cut off at 0.
std::int32_t BubbleComponent::Score(std::int32_t c) {
    if (c > 12) return 0;
    if (c == 0) return 1150;
    if (c < 0) return -1;
    return 1160 - 50 * c - 10 * ((c - 1) * (c - 2) / 2);
}

void BubbleComponent::AddFration(std::int32_t count) {
    const std::int32_t n = count + 1;
    _count = n;
    auto* hud = Hud();
    if (n >= 5 && n <= 7) {
        if (hud) hud->ShowTips(0);
        PlaySe(SeType::Cool);
    } else if (n >= 8 && n <= 10) {
        if (hud) hud->ShowTips(1);
        PlaySe(SeType::Nice);
    } else if (n >= 11) {
        if (hud) hud->ShowTips(2);
        PlaySe(SeType::Crazy);
    }
    // The effect gets the total from before this gain, so it has to start before SetNow.
    addFration = Fraction(n);
    fw::ObjectPoolUtils<games::Fraction>::GetObj()->Init(addFration, startPos, fw::Data::Now());
    // From a z of 0 this gives -100, so the next chain sets its own place.
    startPos = startPos + engine::Vector3{0, 0, -100};
    fw::Data::SetNow(fw::Data::Now() + addFration);
    if (hud) hud->SetBoxBar();
}

// Sends the totals of all four props, so a caller raises its own counter first.
void BubbleComponent::SkillReport() const {
    sdk::ReportValues values;
    values.Set("skill_1_click", std::to_string(fw::Data::UseProp1()));
    values.Set("skill_2_click", std::to_string(fw::Data::UseProp2()));
    values.Set("skill_3_click", std::to_string(fw::Data::UseProp3()));
    values.Set("skill_4_click", std::to_string(fw::Data::UseProp4()));
    sdk::TrackModel::ReportEvent("skill_click", values);
}

void BubbleComponent::Bomb(Bubble& t) {
    startPos = {t.GetPos().x, t.GetPos().y, 0};
    fw::ObjectPoolUtils<Boom>::GetObj()->Init({t.GetPos().x, t.GetPos().y, 0});
    fw::Data::SetBombCount(fw::Data::BombCount() - 1);
    fw::Data::SetUseProp1(fw::Data::UseProp1() + 1);
    SkillReport();
    downType = DownType::Elimination;
    if (auto* hud = Hud()) hud->SetBtnState();
    PlaySe(SeType::BombProp);
    // k leaves out the tapped bubble, which OnClick has marked, so it is already the count less
    // one that AddFration expects. An offset of (100, 110) squares to 22100, under the limit of
    // 24025, and is hit; (110, 110) gives 24200 and is not.
    int k = 0;
    for (auto& c : bubbles) {
        if (c.get() == &t) continue;
        const engine::Vector2 d = c->GetPos() - t.GetPos();
        if (d.x * d.x + d.y * d.y < kBombRadius * kBombRadius) {
            c->willElimination = true;
            ++k;
        }
    }
    AddFration(k);
    for (auto& c : std::vector<std::shared_ptr<Bubble>>(bubbles))
        if (c->willElimination) c->Recycle(0.05f, true);
    auto self = engine::Ref<BubbleComponent>(this);
    Later(0.1f, [self] {
        if (auto* board = self.Get()) board->Inspect();
    });
}

void BubbleComponent::Brush(Bubble& t) {
    _bubbleType = t.bubbleType;
    fw::Data::SetBrushCount(fw::Data::BrushCount() - 1);
    fw::Data::SetUseProp3(fw::Data::UseProp3() + 1);
    SkillReport();
    downType = DownType::Elimination;
    if (auto* hud = Hud()) hud->SetBtnState();
    // brushCount becomes the number of bubbles of the tapped colour, the tapped one included, and
    // also spaces out the links. Brush() without arguments has to be called that many times before
    // it clears them.
    brushCount = _brushCount = 0;
    const engine::Vector3 from{t.GetPos().x, t.GetPos().y, 0};
    for (auto& c : bubbles) {
        if (c->bubbleType != _bubbleType) continue;
        ++brushCount;
        std::weak_ptr<Bubble> target = c;
        Later(static_cast<float>(brushCount) * 0.05f, [from, target] {
            auto bubble = target.lock();
            auto* go = bubble ? bubble->bubbleGo.Get() : nullptr;
            if (!go) return;
            fw::ObjectPoolUtils<Link>::GetObj()->Init(from, go->GetTransform()->Position(), bubble);
        });
    }
}

void BubbleComponent::Brush() {
    // Only the last expected call goes on: with 12 bubbles of the colour, the first eleven return
    // here.
    ++_brushCount;
    if (_brushCount != brushCount) return;
    int n = 0;
    for (auto& c : std::vector<std::shared_ptr<Bubble>>(bubbles)) {
        if (c->bubbleType != _bubbleType) continue;
        c->Recycle(0, true);
        ++n;
    }
    SetTouch(true);
    AddFration(n - 1);
    auto self = engine::Ref<BubbleComponent>(this);
    Later(0.1f, [self] {
        if (auto* hud = Hud()) hud->AfterBrush();
        if (auto* board = self.Get()) board->Inspect();
    });
}

// Recolours the bubbles where they lie; positions and box marks stay. Init is needed to show the
// new colours.
void BubbleComponent::Refresh() {
    fw::Data::SetUseProp2(fw::Data::UseProp2() + 1);
    SkillReport();
    PlaySe(SeType::RefreshProp);
    for (auto& c : bubbles) {
        c->bubbleType = static_cast<BubbleType>(engine::Random::Range(0, 5));
        c->Init();
    }
}

// Sweeps the whole board, either at the end of a level (isWin) or as a prop. The end scores by
// what was left, so six bubbles give 760 and more than twelve give nothing; the prop gives a flat
// 1150 and counts as a use.
void BubbleComponent::Windmill(bool isWin) {
    isWindmill = true;
    int m = 0;
    for (auto& c : std::vector<std::shared_ptr<Bubble>>(bubbles)) {
        ++m;
        c->Recycle(static_cast<float>(m) * 0.02f, true);
    }
    if (GameOverStart) GameOverStart();
    if (isWin) {
        addFration = Score(m);
    } else {
        fw::Data::SetUseProp4(fw::Data::UseProp4() + 1);
        SkillReport();
        addFration = 1150;
    }
    if (addFration != 0) {
        startPos = {0, 0, 0};
        fw::ObjectPoolUtils<games::Fraction>::GetObj()->Init(addFration, startPos, fw::Data::Now());
        startPos = startPos + engine::Vector3{0, 0, -100};
        fw::Data::SetNow(fw::Data::Now() + addFration);
    }
    auto self = engine::Ref<BubbleComponent>(this);
    const std::int32_t left = isWin ? m : 0;
    // Runs when the last pop is due. The gain is already in the score, so Target judges the total
    // with it. The HUD gets the number left, 0 for the prop, or -1 when the goal was missed.
    Later(static_cast<float>(m) * 0.02f, [self, left] {
        auto* board = self.Get();
        if (!board) return;
        board->Target(false);
        auto* hud = Hud();
        if (!hud) return;
        if (board->isSatisfy) {
            hud->Slot();
            hud->SetScore(left);
        } else {
            hud->SetScore(-1);
        }
    });
}

void BubbleComponent::SetTouch(bool flag) {
    canProp = flag;
    for (auto& c : bubbles) c->canTouch = flag;
}

// Only starts the wait; Update calls GameOver when it ends. Calls during a running wait do not
// extend it, and none starts once the level is over.
void BubbleComponent::Inspect() {
    // The pair test runs whatever the number of bubbles: a large board without a move still ends.
    if (isOver || inspectSwitch) return;
    inspectTime = 0;
    inspectSwitch = true;
}

void BubbleComponent::GameOver() {
    // Set in advance and taken back when a move is found. Otherwise it stays on and blocks Inspect
    // until NewGame clears it.
    isOver = true;
    isWindmill = false;
    if (bubbles.empty()) {
        inspectSwitch = false;
        if (GameOverStart) GameOverStart();
        // The panel shows the bonus of an empty jar: it is credited, as a windmill sweep's is.
        const std::int32_t bonus = Score(0);
        startPos = {0, 0, 0};
        fw::ObjectPoolUtils<games::Fraction>::GetObj()->Init(bonus, startPos, fw::Data::Now());
        startPos = startPos + engine::Vector3{0, 0, -100};
        fw::Data::SetNow(fw::Data::Now() + bonus);
        Target(false);
        if (auto* hud = Hud()) {
            if (isSatisfy) {
                hud->Slot();
                hud->SetScore(0);
            } else {
                hud->SetScore(-1);
            }
        }
        return;
    }
    for (size_t i = 0; i < bubbles.size(); ++i) {
        for (size_t j = i + 1; j < bubbles.size(); ++j) {
            if (bubbles[i]->bubbleType == bubbles[j]->bubbleType && Circle(*bubbles[i], *bubbles[j])) {
                // inspectSwitch is left on here, so Update tests again after another 2.5 seconds
                // even without a tap.
                isOver = false;
                return;
            }
        }
    }
    inspectSwitch = false;
    Windmill(true);
}

// Now is the running score and _Now the score the level began with. With _Now at 1000 and a goal
// of 2500, ending on 2400 keeps 2400 in localNow and puts Now back to 1000; ending on 2600 moves
// 1000 to LastNow and 2600 to _Now. _isSatisfy keeps a second call from raising the level again.
bool BubbleComponent::Target(bool) {
    if (_isSatisfy) return isSatisfy;
    _isSatisfy = false;
    const auto& levels = TableCrazyLevelList::inst();
    const int goal = levels.Goal(fw::Data::Level());
    if (fw::Data::Now() < goal) {
        localNow = fw::Data::Now();
        fw::Data::SetNow(fw::Data::_Now());
        isSatisfy = false;
        return false;
    }
    fw::Data::SetLastNow(fw::Data::_Now());
    fw::Data::Set_Now(fw::Data::Now());
    isSatisfy = _isSatisfy = true;
    // On the last level of the list the score is still kept, but the level does not rise and
    // nothing is reported. The calls inside see the level already raised.
    if (fw::Data::Level() < static_cast<int>(levels.list.size()) - 1) {
        fw::Data::SetLevel(fw::Data::Level() + 1);
        sdk::DaziHelper::GetInstance()->SDKGameLevel(GameManager::GameIndex);
        sdk::PlayerInfo::AddNewcomerWelfareData(sdk::PlayerInfo::NewcomerWelfareTaskType::game_level, 1);
        sdk::JQChristmasTaskModel::AddChristmasTaskLevel();
        sdk::SDKReport::TrackGamePass(fw::Data::Level());
        if (fw::Data::Level() == 5) sdk::RateGuideModel::OpenRateGuide();
        fw::Data::Set_Level(fw::Data::_Level() + 1);
        sdk::JQPointsMallModel::SetGameLevel(fw::Data::_Level());
    }
    if (auto* hud = Hud()) {
        hud->SetNow();
        hud->SetBoxBar();
    }
    return true;
}

// Counts clearing taps, not bubbles. The boxes are asked for from the 11th, 20th, 5th and 8th tap
// on, in the order of the tests below; their callbacks set the counters back to 0.
void BubbleComponent::ClickCount() {
    fw::Data::SetPopBox1Count(fw::Data::PopBox1Count() + 1);
    fw::Data::SetPopBoxCount(fw::Data::PopBoxCount() + 1);
    fw::Data::SetBubbleBoxCount(fw::Data::BubbleBoxCount() + 1);
    fw::Data::SetFloatBoxCount(fw::Data::FloatBoxCount() + 1);
    if (fw::Data::PopBox1Count() > 10) PopupBox();
    if (fw::Data::PopBoxCount() >= 20) sdk::ScratchCardModel::Instance()->Show(CardCallBack);
    if (fw::Data::BubbleBoxCount() > 4) sdk::BubbleModel::Instance()->Show(engine::Vector3{0, 250, 0}, bubbleCallBack);
    if (fw::Data::FloatBoxCount() > 7) sdk::FloatModel::Instance()->Show(floatCallBack);
}

void BubbleComponent::PopupBox() { sdk::PopupBoxModel::Instance()->Show(popBoxCallBack); }

void BubbleComponent::Dong() {
    // One loop a scene: the HUD asks again after the windmill tutorial, which must not double the jolts.
    if (jolting_) return;
    jolting_ = true;
    auto self = engine::Ref<BubbleComponent>(this);
    auto loop = std::make_shared<std::function<void()>>();
    *loop = [self, weak = std::weak_ptr<std::function<void()>>(loop)] {
        auto* board = self.Get();
        if (!board) return;
        for (auto& c : std::vector<std::shared_ptr<Bubble>>(board->bubbles))
            if (engine::Random::Range(0, 10) <= 5) c->Dong();
        if (auto next = weak.lock()) Later(5, *next);
    };
    // The board owns the loop and the loop holds itself only weakly: a strong capture would be a
    // cycle that is never freed. Once the board is gone, the next round finds nothing and stops.
    joltLoop_ = loop;
    Later(5, *loop);
}

// Despite its name, id is a position in the list from 0, not Bubble::id, which starts at 1;
// positions shift as bubbles leave. -1 picks one at random, and a value out of range gives null
// and clears guideBubble.
std::shared_ptr<Bubble> BubbleComponent::GetBubble(std::int32_t id) {
    if (bubbles.empty()) {
        guideBubble.reset();
        return nullptr;
    }
    if (id == -1) id = engine::Random::Range(0, static_cast<int>(bubbles.size()));
    guideBubble = id >= 0 && id < static_cast<int>(bubbles.size()) ? bubbles[static_cast<size_t>(id)] : nullptr;
    return guideBubble;
}

// Changes the list during a recycle, which is why walks that recycle go over a copy. A bubble not
// in the list is ignored.
void BubbleComponent::Remove(const Bubble& bubble) {
    std::erase_if(bubbles, [&](const std::shared_ptr<Bubble>& b) { return b.get() == &bubble; });
}

// Gives up what was gained since the level began.
void BubbleComponent::NoContinue() {
    fw::Data::SetNow(fw::Data::_Now());
    if (auto* hud = Hud()) hud->SetNow();
}

// An empty board is stored as an empty string, which makes Recovery start a new game. Bubbles
// already scheduled to leave are not in the list and so are not saved.
void BubbleComponent::Save() {
    if (bubbles.empty()) {
        fw::Data::SetBubbles("");
        if (!isSatisfy && fw::Data::Revival() == 1) fw::Data::SetNow(fw::Data::_Now());
        return;
    }
    _Bubbles.clear();
    ids.clear();
    for (auto& c : bubbles) {
        if (std::find(ids.begin(), ids.end(), c->id) != ids.end()) continue;
        ids.push_back(c->id);
        _Bubble record;
        record.posX = c->GetPos().x;
        record.posY = c->GetPos().y;
        // posZ holds the turn around z in degrees, not a depth.
        if (auto* go = c->bubbleGo.Get()) record.posZ = go->GetTransform()->LocalEulerAngles().z;
        record._color = static_cast<std::int32_t>(c->bubbleType);
        record._box = c->_box;
        _Bubbles.push_back(record);
    }
    fw::Data::SetBubbles(fw::JsonHelper::ToJson(_Bubbles));
}

void BubbleComponent::Recovery() {
    const std::string saved = fw::Data::Bubbles();
    if (saved.empty()) {
        NewGame(false);
        return;
    }
    auto records = fw::JsonHelper::FromJson<std::vector<_Bubble>>(saved);
    if (!records || records->empty()) {
        engine::Log::Warning("crazy bomb: the saved board does not parse, a new board starts: " +
                             (records ? std::string("empty list") : records.error()));
        // The unreadable save is dropped, so the next start does not fail on it again.
        fw::Data::SetBubbles("");
        NewGame(false);
        return;
    }
    // Home, then Play in the same scene: the live bubbles leave silently, they are not popped.
    for (auto it = bubbles.rbegin(); it != bubbles.rend(); ++it) (*it)->isD = false;
    const auto live = bubbles;
    for (auto it = live.rbegin(); it != live.rend(); ++it) Pool::Recycle(*it);
    bubbles.clear();
    _Bubbles = *records;
    for (const auto& record : _Bubbles) {
        auto bubble = AddBubble({static_cast<float>(record.posX), static_cast<float>(record.posY)});
        bubble->Recovery(record);
    }
    if (auto* hud = Hud()) hud->ShowNewLevel(false);
}

} // namespace games
