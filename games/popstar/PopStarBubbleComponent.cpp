/*
 * Runs the star grid from the laying of a board to the end of the level. NewGame fills the cells
 * from the saved text, an authored layout or random colours; a tap, bomb or brush picks stars,
 * scores them and schedules their recycling. Move then runs Fall and CloseUp, and CloseUp either
 * unlocks the board or goes on to LevelEnd, which pays the bonus and calls Target. A star's cell
 * and its own x and y name the same place, so a move has to change both. Many steps wait on the
 * delay component, and their delays are tuned to one another.
 */
#include "games/popstar/PopStarBubbleComponent.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "framework/Data.h"
#include "framework/DelayComponent.h"
#include "framework/JsonHelper.h"
#include "framework/ObjectPoolUtils.h"
#include "framework/SoundComponent.h"
#include "games/popstar/PopStarEffects.h"
#include "games/popstar/UIPopStar.h"
#include "games/shell/GameManager.h"
#include "games/tables/GameTables.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/TrackModel.h"
#include "sdk/extends/JQPointsMallModel.h"
#include "sdk/pages/BubbleModel.h"
#include "sdk/pages/FloatModel.h"
#include "sdk/pages/PopupBoxModel.h"
#include "sdk/pages/RateGuideModel.h"
#include "sdk/pages/ScratchCardModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

namespace games {

using fw::Data;
using SeType = fw::SoundClassify::SeType;

namespace {

void PlaySe(SeType type) {
    if (auto* sound = fw::SoundComponent::Instance.Get()) sound->PlaySe(type, 1);
}

UIPopStar* Hud() { return UIPopStar::Instance.Get(); }

bool InGrid(int x, int y) { return x >= 0 && x < PopStarBubbleComponent::kSize && y >= 0 && y < PopStarBubbleComponent::kSize; }

// A page's life listener that sets its counter back when the page is gone, failed or hidden.
std::shared_ptr<sdk::SDKCallBack> ResetOnEnd(void (*reset)(int)) {
    return std::make_shared<sdk::SDKCallBack>([reset](int code) {
        if (code == 0 || code == 1 || code == 2) reset(0);
    });
}

} // namespace

void PopStarBubbleComponent::Awake() {
    Instance = engine::Ref<PopStarBubbleComponent>(this);
    // At and Remove treat a grid of another size as empty, so both can be called before this line
    // has run.
    bubbles.assign(kSize, std::vector<Star>(kSize));
    PopupBoxCallBack = ResetOnEnd(&Data::SetPopStarPopupBoxCount);
    CardCallBack = ResetOnEnd(&Data::SetPopStarPopBoxCount);
    bubbleCallBack = ResetOnEnd(&Data::SetPopStarBubbleBoxCount);
    floatCallBack = ResetOnEnd(&Data::SetPopStarFloatBoxCount);
    // Authored layouts are checked once as the table is first read: a broken one is named now and
    // its level gets a random board.
    const auto& layouts = TablePopStarGameConfigList::inst().list;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (!ReadLayout(layouts[i].config)) {
            engine::Log::Error("TablePopStarGameConfig: layout " + std::to_string(layouts[i].id) +
                               " is refused (it needs 100 different cells of the 10 x 10 grid)");
        } else if (layouts[i].id != static_cast<int>(i)) {
            // LvRandom returns an id and NewGame uses it as a list index, so the two have to
            // agree.
            engine::Log::Error("TablePopStarGameConfig: layout " + std::to_string(layouts[i].id) + " is not at its list position");
        }
    }
    Recovery();
}

void PopStarBubbleComponent::Later(float seconds, std::function<void()> action) {
    if (auto* delay = fw::DelayComponent::Instance.Get()) delay->DelayAction(std::move(action), seconds);
}

// Gives null for a cell outside the grid as well as for an empty one, which lets the neighbour
// searches look past the edges without tests of their own.
PopStarBubbleComponent::Star PopStarBubbleComponent::At(int x, int y) const {
    if (!InGrid(x, y) || bubbles.size() != kSize) return nullptr;
    return bubbles[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void PopStarBubbleComponent::Place(const Star& star) {
    if (InGrid(star->x, star->y)) bubbles[static_cast<size_t>(star->x)][static_cast<size_t>(star->y)] = star;
}

// The result is a separate list that shares the stars, so callers can empty cells while they walk
// it. It runs column by column and upwards in each, which is also the order in which bomb and
// brush points rise.
std::vector<PopStarBubbleComponent::Star> PopStarBubbleComponent::Stars() const {
    std::vector<Star> all;
    for (const auto& column : bubbles) {
        for (const auto& cell : column) {
            if (cell) all.push_back(cell);
        }
    }
    return all;
}

// With a star given, the cell is emptied only if it still holds that star: a recycled star's
// cleanup may come after another has taken its place. Without one the cell is emptied whatever it
// holds.
void PopStarBubbleComponent::Remove(int x, int y, const PopStarBubble* star) {
    if (!InGrid(x, y) || bubbles.size() != kSize) return;
    auto& cell = bubbles[static_cast<size_t>(x)][static_cast<size_t>(y)];
    if (!star || cell.get() == star) cell.reset();
}

// ---- reading what was stored or authored

std::optional<std::vector<PopStarBubbleColor>> PopStarBubbleComponent::ReadLayout(const std::string& config) {
    auto cells = fw::JsonHelper::FromJson<std::vector<PopStarBubbleColor>>(config);
    if (!cells || cells->size() < 100) return std::nullopt;
    std::set<std::pair<int, int>> seen;
    for (std::size_t k = 0; k < 100; ++k) {
        const auto& c = (*cells)[k];
        // A hundred different cells within a 10 by 10 grid fill it, so an accepted layout leaves
        // no hole. Entries after the first hundred are not checked, and NewGame does not use them.
        if (!InGrid(c.x, c.y) || c.color < 0 || !seen.insert({c.x, c.y}).second) return std::nullopt;
    }
    return std::move(*cells);
}

std::optional<std::vector<_PopStarBubble>> PopStarBubbleComponent::ReadSaved(const std::string& text) {
    auto records = fw::JsonHelper::FromJson<std::vector<_PopStarBubble>>(text);
    if (!records) return std::nullopt;
    std::set<std::pair<int, int>> seen;
    for (const auto& r : *records) {
        // Unlike an authored layout, a saved board may have fewer than 100 stars, since it can be
        // stored in mid-level. One bad or repeated cell refuses the whole text.
        if (!InGrid(r.posX, r.posY) || r._color < 0 || !seen.insert({r.posX, r.posY}).second) return std::nullopt;
    }
    return std::move(*records);
}

void PopStarBubbleComponent::Recovery() {
    const std::string text = Data::PopStarStarts();
    if (text.empty()) return;
    auto records = ReadSaved(text);
    if (!records) {
        // A stored board that cannot be laid as it was is dropped: the level starts on a new board.
        engine::Log::Warning("PopStarStarts: the saved board is unreadable or leaves the grid; a new board is laid");
        Data::SetPopStarStarts("");
        return;
    }
    for (const auto& r : *records) {
        // These stars only hold data for the grid; NewGame puts pooled stars with copies in their
        // cells.
        auto star = std::make_shared<PopStarBubble>();
        star->color = r._color;
        star->x = r.posX;
        star->y = r.posY;
        star->_box = r._box;
        star->canTouch = true;
        star->dataOnly = true;
        Place(star);
    }
}

void PopStarBubbleComponent::Save() {
    _Bubbles.clear();
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            auto star = At(x, y);
            if (!star || star->IsLeaving()) continue;  // a star on its way out is not part of the board
            _Bubbles.push_back({star->x, star->y, star->color, star->_box});
        }
    }
    // An empty board is stored as empty text, not as "[]": NewGame would take that for a valid
    // saved board and lay no stars.
    Data::SetPopStarStarts(_Bubbles.empty() ? std::string() : fw::JsonHelper::ToJson(_Bubbles));
}

// ---- a new board

int PopStarBubbleComponent::LvRandom() const {
    for (const auto& row : TablePopStarGameConfigList::inst().list) {
        if (row.Level == Data::PopStarLevel() + 1) return row.id;
    }
    return -1;
}

void PopStarBubbleComponent::NewGame() {
    Data::SetPopStarEliminateCount(0);
    if (auto* hud = Hud()) {
        hud->ShowNewLevel();
        hud->ComeInAnimation(false);
    }
    // Old stars go without burst or mark, as isD is false. Data-only stars from Awake go the same
    // way, which is why the delayed step reads the saved text again.
    for (const auto& star : Stars()) star->Recycle(0, false);
    const int row = LvRandom();
    auto self = engine::Ref<PopStarBubbleComponent>(this);
    // The wait lets the recycles scheduled above empty their cells before new stars are placed.
    Later(0.25f, [self, row] {
        auto* board = self.Get();
        if (!board) return;
        board->nextId_ = 0;
        board->levelEnded_ = false;
        auto lay = [board](int color, int x, int y, float delay) {
            auto star = fw::ObjectPoolUtils<PopStarBubble>::GetObj();
            // A data-only star recycled above can come back from the pool with the flag still set.
            star->dataOnly = false;
            star->id = board->nextId_++;
            star->_name = "bubble" + std::to_string(star->id);
            star->Init(color, x, y, delay);
            board->Place(star);
        };
        if (!Data::PopStarStarts().empty()) {
            board->Recovery();
        }
        const auto& layouts = TablePopStarGameConfigList::inst().list;
        std::optional<std::vector<PopStarBubbleColor>> layout;
        if (row >= 0 && row < static_cast<int>(layouts.size())) layout = ReadLayout(layouts[static_cast<size_t>(row)].config);
        // Asked again because Recovery empties a text it refuses; the level then falls through to
        // its layout or to random colours.
        if (!Data::PopStarStarts().empty()) {
            for (int x = 0; x < kSize; ++x) {
                for (int y = 0; y < kSize; ++y) {
                    auto saved = board->At(x, y);
                    // The delay grows along the diagonals: cell (0, 0) starts after 0.02 seconds
                    // and (9, 9) after 0.38. The new star then replaces the data-only one in its
                    // cell.
                    if (saved && saved->dataOnly) lay(saved->color, x, y, 0.02f * static_cast<float>(x + y + 1));
                }
            }
        } else if (!layout) {
            for (int x = 0; x < kSize; ++x) {
                for (int y = 0; y < kSize; ++y) lay(engine::Random::Range(0, 4), x, y, 0.02f * static_cast<float>(x + y + 1));
            }
        } else {
            board->bc.assign(layout->begin(), layout->begin() + 100);
            for (int k = 0; k < 100; ++k) {
                const auto& c = board->bc[static_cast<size_t>(k)];
                // Here the delay follows the place in the list, not the cell: entry 37 gives 3 + 7
                // + 1 = 11 steps, or 0.22 seconds.
                lay(c.color, c.x, c.y, 0.02f * static_cast<float>(k / 10 + k % 10 + 1));
            }
        }
        // The new board is not held by the last one's clearing: props work on it at once.
        canProp = true;
    });
}

// ---- the normal tap

void PopStarBubbleComponent::FindElimination(const Star& popStarBubble) {
    // The tapped star counts as the first of its group, so a count of 1 afterwards means that it
    // has no neighbour of its colour.
    count = 1;
    popStarBubble->willElimination = true;
    SetNull(popStarBubble);
}

// Spreads from star to star over the four sides, never diagonally. A star is marked before the
// search goes on from it, so it is counted once and the recursion ends.
void PopStarBubbleComponent::SetNull(const Star& s) {
    const int a = s->x, b = s->y, c = s->color;
    const std::pair<int, int> looks[] = {{a + 1, b}, {a - 1, b}, {a, b + 1}, {a, b - 1}};
    for (const auto& [nx, ny] : looks) {
        auto other = At(nx, ny);
        if (!other || other->x != nx || other->y != ny) continue;
        if (other->color != c || other->willElimination || other->IsLeaving()) continue;
        other->willElimination = true;
        ++count;
        SetNull(other);
    }
}

void PopStarBubbleComponent::ClearMarks() {
    for (const auto& star : Stars()) star->willElimination = false;
}

void PopStarBubbleComponent::PointsEffect(const Star& star, int points, bool isEnd, float delay) {
    // The values are copied because the star may be back in the pool, or in a new use, when a
    // delayed effect starts.
    const int x = star->x, y = star->y, color = star->color;
    auto start = [x, y, points, color, isEnd] {
        fw::ObjectPoolUtils<PopStarEliminationEffAndIntegral>::GetObj()->Init(x, y, points, color, isEnd);
    };
    // A negative delay starts the effect within this call, while 0 still goes through the delay
    // component.
    if (delay < 0) {
        start();
    } else {
        Later(delay, start);
    }
}

void PopStarBubbleComponent::CountUp(int before, float delay) {
    auto show = [before] {
        // The gain is worked out when the delay ends, so it takes in whatever was scored since
        // `before` was read.
        if (auto* hud = Hud()) hud->SetNow(Data::PopStarNow() - before, before);
    };
    Later(delay, show);
}

// Needs FindElimination to have run on the same cell. The tapped star scores 5 and each further
// one 10 more than the last, so a group of three gives 5 + 15 + 25 = 45. The grid stays locked
// until CloseUp finds that a pair is left.
void PopStarBubbleComponent::Elimination(int x, int y) {
    auto tapped = At(x, y);
    if (count <= 1 || !tapped) {
        // A lone star keeps the mark from the search, and a later bomb would collect it wherever
        // it stood.
        ClearMarks();
        return;
    }
    ClickCount();
    SetTouch(false);
    integral = 5;
    eCount = 0;
    const int before = Data::PopStarNow();
    tapped->Recycle(0, true);
    ++eCount;
    Data::SetPopStarNow(Data::PopStarNow() + integral);
    // The last star of the group, where eCount reaches count, is the one that tells its effect it
    // is the end.
    PointsEffect(tapped, integral, eCount == count, 0);
    Later(0, [] { PlaySe(SeType::Boom1); });
    integral += 10;
    Remove(x, y);
    XYIndex(x, y);
    Clear(x, y, 0.1f, 1);
    CountUp(before, static_cast<float>(max + 1) * 0.1f + 0.8f);
    // Gravity waits one step longer than the last ring. With max at 2 the rings go at 0.1 and 0.2
    // seconds and the fall starts at 0.3.
    Move(static_cast<float>(max + 1) * 0.1f);
    ShowTips(count);
}

// Finds how many square rings around the tapped cell the marked group needs. A star 3 columns and
// 1 row away gives a max of 3.
void PopStarBubbleComponent::XYIndex(int x, int y) {
    maxX = maxY = 0;
    for (const auto& star : Stars()) {
        if (!star->willElimination) continue;
        maxX = std::max(maxX, std::abs(star->x - x));
        maxY = std::max(maxY, std::abs(star->y - y));
    }
    max = std::max(maxX, maxY);
}

// Clears the marked stars ring by ring outwards. Score and grid change at once for all rings; only
// the recycling, effects and sounds are spread over time.
void PopStarBubbleComponent::Clear(int x, int y, float _time, int indexCount) {
    for (int r = indexCount; r == indexCount || r <= max; ++r) {
        const float t = _time * static_cast<float>(r);
        for (int cx = 0; cx < kSize; ++cx) {
            for (int cy = 0; cy < kSize; ++cy) {
                auto star = At(cx, cy);
                if (!star || !star->willElimination) continue;
                // Nearer stars have left the grid in earlier passes, so this test in effect picks
                // the stars exactly r away, counting the longer of the two directions.
                if (std::abs(cx - x) > r || std::abs(cy - y) > r) continue;
                star->Recycle(t, true);
                Data::SetPopStarNow(Data::PopStarNow() + integral);
                ++eCount;
                PointsEffect(star, integral, eCount == count, t);
                integral += 10;
                Remove(cx, cy);
            }
        }
        Later(t, [] { PlaySe(SeType::Boom1); });
    }
}

// ---- gravity, close-up and the level's end

void PopStarBubbleComponent::Move(float _time) {
    auto self = engine::Ref<PopStarBubbleComponent>(this);
    Later(_time, [self] {
        auto* board = self.Get();
        if (!board) return;
        board->Fall();
        board->Later(0.1f, [self] {
            if (auto* b = self.Get()) b->CloseUp();
        });
    });
}

// Gives the lowest free row of a column, 0 for an empty column and -1 for a full one.
int PopStarBubbleComponent::GetY(int x) const {
    for (int y = 0; y < kSize; ++y) {
        if (!At(x, y)) return y;
    }
    return -1;
}

int PopStarBubbleComponent::GetX() const {
    for (int x = 0; x < kSize; ++x) {
        if (GetY(x) == 0 && std::all_of(bubbles[static_cast<size_t>(x)].begin(), bubbles[static_cast<size_t>(x)].end(),
                                        [](const Star& s) { return !s; })) {
            return x;
        }
    }
    return -1;
}

void PopStarBubbleComponent::Fall() {
    for (int x = 0; x < kSize; ++x) {
        bool gap = false;
        for (int y = 0; y < kSize; ++y) {
            auto star = At(x, y);
            if (!star) {
                gap = true;
                continue;
            }
            if (!gap) continue;
            // A gap was met below, so there is a free row. Going upwards keeps the order: with
            // stars in rows 0, 3 and 4, the one in 3 drops to 1 and the one in 4 to 2.
            const int to = GetY(x);
            auto& column = bubbles[static_cast<size_t>(x)];
            column[static_cast<size_t>(to)] = star;
            column[static_cast<size_t>(y)].reset();
            // Has to come before MoveDown, which works out its target from y.
            star->y = to;
            star->MoveDown(y - to);
        }
    }
}

void PopStarBubbleComponent::CloseUp() {
    for (int i = 1; i < kSize; ++i) {
        const int e = GetX();
        // Skips a column with no empty one to its left. With columns 2 and 3 empty, column 4 moves
        // to 2 and column 5 then to 3.
        if (e < 0 || e >= i) continue;
        auto& from = bubbles[static_cast<size_t>(i)];
        for (auto& star : from) {
            if (!star) continue;
            star->x = e;
            star->MoveLeft(i - e);
        }
        bubbles[static_cast<size_t>(e)] = std::move(from);
        // The move leaves the old column's vector without a size to rely on, so it is filled with
        // empty cells again; At indexes it by row without checking its length.
        bubbles[static_cast<size_t>(i)].assign(kSize, nullptr);
    }
    if (!GameOver()) {
        SetTouch(true);
        return;
    }
    LevelEnd();
}

// The level goes on while two stars of one colour share a side. An empty board or a single star
// also counts as over.
bool PopStarBubbleComponent::GameOver() const {
    for (const auto& star : Stars()) {
        const int x = star->x, y = star->y;
        const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : next) {
            auto other = At(nx, ny);
            if (other && other->color == star->color) return false;
        }
    }
    return true;
}

void PopStarBubbleComponent::LevelEnd() {
    // The level is over: nothing takes a tap or a prop until the next board is laid.
    SetTouch(false);
    // Refresh tests this as well as canProp, so the prop stays refused until NewGame lays a board.
    levelEnded_ = true;
    count = 0;
    float d = 0;
    for (int x = 0; x < kSize; ++x) {
        for (int y = 0; y < kSize; ++y) {
            auto star = At(x, y);
            if (!star) continue;
            ++count;
            star->Recycle(d, true);
            Later(d, [] { PlaySe(SeType::Boom1); });
            // The cell is emptied now although the star goes later, so the grid is already bare
            // while the leftovers pop one by one.
            Remove(x, y);
            d += 0.1f;
        }
    }
    const int bonus = Score(count);
    if (bonus > 0) {
        const int before = Data::PopStarNow();
        Data::SetPopStarNow(before + bonus);
        if (auto* hud = Hud()) hud->SetNow(bonus, before);
    }
    auto self = engine::Ref<PopStarBubbleComponent>(this);
    const int left = count;
    // d has moved one step past the last star. Three leftovers go at 0, 0.1 and 0.2 seconds, and
    // the result follows at 0.6.
    Later(d + 0.3f, [self, left] {
        auto* board = self.Get();
        if (!board) return;
        // Runs after the bonus was added, so the bonus can still carry the score over the goal. It
        // sets isSatisfy, which is read next.
        board->Target();
        auto* hud = Hud();
        if (!hud) return;
        if (board->isSatisfy) {
            hud->Slot(false);
            hud->SetScore(left);
        } else {
            hud->SetScore(-1);
        }
    });
}

// The bonus falls faster with each star left: 1150 for none, 1110 for one, 1050 for two and 10 for
// twelve. From thirteen on the formula would go below zero (-150), so the answer is 0.
int PopStarBubbleComponent::Score(int c) {
    if (c > 12) return 0;
    if (c == 0) return 1150;
    if (c < 0) return -1;
    return 1160 - 50 * c - 10 * ((c - 1) * (c - 2) / 2);
}

void PopStarBubbleComponent::Target() {
    const auto& levels = TablePopStarLevelList::inst();
    const int goal = levels.Goal(Data::PopStarLevel());
    if (Data::PopStarNow() < goal) {
        isSatisfy = false;
        return;
    }
    // Three scores are kept: the running one, the one at the last passed goal and the one before
    // that. With 1000 stored and 2500 reached, the older becomes 1000 and the newer 2500. The
    // order matters, as the second line overwrites what the first one reads.
    Data::SetPopStarLastNow(Data::_PopStarNow());
    Data::Set_PopStarNow(Data::PopStarNow());
    isSatisfy = true;
    // On the last level of the table the scores are still carried over, but the level does not
    // rise and nothing is reported.
    if (Data::PopStarLevel() >= static_cast<int>(levels.list.size()) - 1) return;
    Data::SetPopStarLevel(Data::PopStarLevel() + 1);
    if (auto* dazi = sdk::DaziHelper::GetInstance()) dazi->SDKGameLevel(GameManager::GameIndex);
    sdk::SDKReport::TrackGamePass(Data::PopStarLevel());
    if (Data::PopStarLevel() == 4) sdk::RateGuideModel::OpenRateGuide();
    Data::Set_PopStarLevel(Data::_PopStarLevel() + 1);
    sdk::JQPointsMallModel::SetGameLevel(Data::_PopStarLevel());
    // Sent twice per level-up, as the reports have always counted it.
    sdk::SDKReport::TrackGamePass(Data::PopStarLevel());
}

void PopStarBubbleComponent::ShowTips(int n) {
    _count = n + 1;
    auto* hud = Hud();
    if (n >= 4 && n <= 6) {
        if (hud) hud->ShowTips(0);
        PlaySe(SeType::Cool);
    } else if (n >= 7 && n <= 9) {
        if (hud) hud->ShowTips(1);
        PlaySe(SeType::Nice);
    } else if (n >= 10) {
        if (hud) hud->ShowTips(2);
        PlaySe(SeType::Crazy);
    }
}

// ---- props

void PopStarBubbleComponent::ReportSkillClick() {
    // Bomb, Refresh and Brush raise their own counter before they call this, so the report
    // includes the current use.
    sdk::ReportValues values;
    values.Set("skill_1_click", std::to_string(Data::PopStarUseProp1()));
    values.Set("skill_2_click", std::to_string(Data::PopStarUseProp2()));
    values.Set("skill_3_click", std::to_string(Data::PopStarUseProp3()));
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) json[key] = value.value_or("");
    const std::string text = json.dump();
    sdk::TrackModel::ReportEvent("skill_click", values, [text] {
        engine::Log::Info("<color=#737373>上报事件：skill_click 属性：" + text + "</color>");
    });
}

// Expects the tapped star to be marked already, as OnClick does. Marked stars are then scored in
// grid order, not by distance.
void PopStarBubbleComponent::Bomb(const Star& t) {
    ClickCount();
    fw::ObjectPoolUtils<PopStarBoom>::GetObj()->Init({t->GetPos().x, t->GetPos().y, 0});
    Data::SetPopStarBombCount(Data::PopStarBombCount() - 1);
    Data::SetPopStarUseProp1(Data::PopStarUseProp1() + 1);
    ReportSkillClick();
    // One purchase of the prop is one tap: the next tap is a normal one again.
    popStarDownType = PopStarDownType::Elimination;
    if (auto* hud = Hud()) hud->SetBtnState();
    PlaySe(SeType::BombProp);
    const auto centre = t->GetPos();
    int k = 0;
    for (const auto& star : Stars()) {
        if (star == t || star->IsLeaving()) continue;
        // With cells 68 by 72 apart, 170 reaches two columns (136) or two rows (144), and also two
        // across and one up (about 154), but not two each way (about 198). A full area is thus the
        // 5 by 5 square without its corners. Stars in flight are measured where they are.
        if ((star->GetPos() - centre).Magnitude() < 170) {
            star->willElimination = true;
            ++k;
        }
    }
    ShowTips(k);
    const int before = Data::PopStarNow();
    std::vector<Star> hit;
    for (const auto& star : Stars()) {
        if (star->willElimination && !star->IsLeaving()) hit.push_back(star);
    }
    int points = 5;
    for (std::size_t i = 0; i < hit.size(); ++i) {
        Data::SetPopStarNow(Data::PopStarNow() + points);
        PointsEffect(hit[i], points, i + 1 == hit.size(), -1);
        points += 10;
        hit[i]->Recycle(0.05f, true);
    }
    Later(0.05f, [] { PlaySe(SeType::Boom1); });
    CountUp(before, 1.0f);
    // These stars stay in the grid until their recycle cleans them up, so the fall is scheduled
    // after them with the same delay.
    Move(0.05f);
}

// First half of the brush: it counts the stars of the tapped colour, the tapped one included, and
// sends a link to each, 0.05 seconds apart. Nothing is cleared or scored here; that waits for the
// overload without a star.
void PopStarBubbleComponent::Brush(const Star& t) {
    ClickCount();
    _bubbleType = t->color;
    Data::SetPopStarBrushCount(Data::PopStarBrushCount() - 1);
    Data::SetPopStarUseProp3(Data::PopStarUseProp3() + 1);
    ReportSkillClick();
    popStarDownType = PopStarDownType::Elimination;
    if (auto* hud = Hud()) hud->SetBtnState();
    brushCount = _brushCount = 0;
    // Kept in a member because the score is counted up in the second half, which runs in a later
    // call.
    brushBefore_ = Data::PopStarNow();
    std::weak_ptr<PopStarBubble> from = t;
    for (const auto& star : Stars()) {
        if (star->color != _bubbleType || star->IsLeaving()) continue;
        ++brushCount;
        std::weak_ptr<PopStarBubble> to = star;
        Later(static_cast<float>(brushCount) * 0.05f, [from, to] {
            auto source = from.lock();
            auto target = to.lock();
            auto link = fw::ObjectPoolUtils<PopStarLink>::GetObj();
            const auto start = source ? source->GetPos() : engine::Vector2{};
            engine::Vector3 end{};
            if (target && target->bubbleGo) end = target->bubbleGo->GetTransform()->Position();
            link->Init({start.x, start.y, 0}, end, target);
        });
    }
}

// Expects one call per link and acts only on the one that completes the number: with three links
// the first two calls just count.
void PopStarBubbleComponent::Brush() {
    if (++_brushCount != brushCount) return;
    std::vector<Star> hit;
    for (const auto& star : Stars()) {
        if (star->color == _bubbleType && !star->IsLeaving()) hit.push_back(star);
    }
    int points = 5;
    for (std::size_t i = 0; i < hit.size(); ++i) {
        Data::SetPopStarNow(Data::PopStarNow() + points);
        PointsEffect(hit[i], points, i + 1 == hit.size(), -1);
        points += 10;
        hit[i]->Recycle(0, true);
    }
    PlaySe(SeType::Boom1);
    CountUp(brushBefore_, 1.0f);
    // The board is unlocked by the close-up when a pair is left, so a brush that ends the level
    // leaves it locked.
    ShowTips(static_cast<int>(hit.size()) - 1);
    Move(0);
}

// Answers false, with nothing counted or changed, while the board is locked, over or empty, so the
// caller can tell whether the prop was used.
bool PopStarBubbleComponent::Refresh() {
    const auto stars = Stars();
    if (!canProp || levelEnded_ || stars.empty()) return false;
    Data::SetPopStarUseProp2(Data::PopStarUseProp2() + 1);
    ReportSkillClick();
    PlaySe(SeType::RefreshProp);
    for (const auto& star : stars) star->Refresh();
    // Set after the loop, so every star of a first refresh draws from the smaller colour range.
    Data::SetPopStarRefresh(1);
    // The new colours may leave no pair, and no tap could then end the level, so it is tested
    // here.
    if (GameOver()) LevelEnd();
    return true;
}

// Locks or unlocks props and the stars now in the grid together. Stars placed later follow their
// own start value and fly-in.
void PopStarBubbleComponent::SetTouch(bool flag) {
    canProp = flag;
    for (const auto& star : Stars()) star->canTouch = flag;
}

// ---- reward boxes

void PopStarBubbleComponent::ClickCount() {
    Data::SetPopStarPopBoxCount(Data::PopStarPopBoxCount() + 1);
    Data::SetPopStarBubbleBoxCount(Data::PopStarBubbleBoxCount() + 1);
    Data::SetPopStarFloatBoxCount(Data::PopStarFloatBoxCount() + 1);
    Data::SetPopStarPopupBoxCount(Data::PopStarPopupBoxCount() + 1);
    // The counters go back to 0 only through the page's listener, not here. Until it reports an
    // end, the counter stays at or over its limit and the next clearing asks for the page again.
    if (Data::PopStarPopBoxCount() >= 20) sdk::ScratchCardModel::Instance()->Show(CardCallBack);
    if (Data::PopStarBubbleBoxCount() >= 5) sdk::BubbleModel::Instance()->Show(engine::Vector3{0, 0, 0}, bubbleCallBack);
    if (Data::PopStarFloatBoxCount() >= 10) sdk::FloatModel::Instance()->Show(floatCallBack);
    if (Data::PopStarPopupBoxCount() >= 13) sdk::PopupBoxModel::Instance()->Show(PopupBoxCallBack);
    Data::SetPopStarEliminateCount(Data::PopStarEliminateCount() + 1);
}

// ---- tutorial and the HUD's buttons

PopStarBubbleComponent::Star PopStarBubbleComponent::GetBubble() {
    std::vector<Star> candidates;
    for (const auto& star : Stars()) {
        if (!star->IsLeaving()) candidates.push_back(star);
    }
    if (candidates.empty()) {
        _guidePopStarBubble.reset();
        return nullptr;
    }
    // The random call's upper bound is the list's size, and its result is used directly as an
    // index.
    _guidePopStarBubble = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    return _guidePopStarBubble;
}

// Drops what was scored since the last passed goal and shows the stored score again.
void PopStarBubbleComponent::NoContinue() {
    Data::SetPopStarNow(Data::_PopStarNow());
    if (auto* hud = Hud()) hud->SetNow();
}

// Goes back one passed goal further than NoContinue. After a pass from 1000 to 2500 both the
// stored and the running score return to 1000.
void PopStarBubbleComponent::PauseAgain() {
    Data::Set_PopStarNow(Data::PopStarLastNow());
    Data::SetPopStarNow(Data::_PopStarNow());
    if (auto* hud = Hud()) hud->SetNow();
}

void PopStarBubbleComponent::Continue() {
    // The saved text must go before NewGame, which would otherwise lay the old board instead of
    // the level's own.
    Data::SetPopStarStarts("");
    if (auto* hud = Hud()) hud->SetNow();
    NewGame();
}

} // namespace games
