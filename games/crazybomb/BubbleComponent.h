#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/IComponent.h"
#include "games/crazybomb/Bubble.h"
#include "games/crazybomb/BubbleType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sdk {
class SDKCallBack;
}

namespace games {

// The crazy-bomb board of the scene: lays a level's 75 bubbles into the jar, takes taps (a chain of
// touching bubbles of one colour), runs the four props, scores, tests for the end of a level
// against its goal, counts clearing taps for the SDK's reward boxes, jolts the pile and saves it.
// Every walk goes over `bubbles` in the order they were added; a bubble leaves the list the moment
// its recycle is scheduled, so no later test sees it. Main thread only.
class BubbleComponent : public fw::IComponent {
public:
    static inline engine::Ref<BubbleComponent> Instance;
    // False while a brush runs: the HUD's refresh and windmill refills wait for it.
    static inline bool canProp = true;

    std::vector<std::shared_ptr<Bubble>> bubbles;
    DownType downType = DownType::Elimination;
    std::shared_ptr<sdk::SDKCallBack> popBoxCallBack, CardCallBack, bubbleCallBack, floatCallBack;
    std::vector<_Bubble> _Bubbles;
    std::vector<std::int32_t> ids;
    float inspectTime = 0;
    bool inspectSwitch = false;
    std::int32_t eliminationCount = 1;
    BubbleType _bubbleType = BubbleType::green;
    std::int32_t brushCount = 0, _brushCount = 0;
    std::function<void()> GameOverStart, GameOverEnd;
    std::int32_t x = -280, y = -330;
    std::int32_t _x = 80, _y = 80;
    std::int32_t index = 8;
    std::vector<BubbleColor> bc;
    bool isOver = false;
    bool isWindmill = false;
    bool isSatisfy = false;
    bool _isSatisfy = false;
    std::int32_t localNow = 0;
    std::int32_t fraction = 10, AddFraction = 15;
    engine::Vector3 startPos{0, 0, -100};
    std::int32_t addFration = 0;
    std::int32_t _count = 0;
    std::shared_ptr<Bubble> guideBubble;

    static constexpr int kBoardSize = 75;
    // A bomb clears every bubble whose centre lies nearer than this (canvas units).
    static constexpr float kBombRadius = 155;

    void NewGame(bool again);
    void Recovery();
    void Save();
    void FindElimination(Bubble& bubble);
    void Elimination();
    void Bomb(Bubble& t);
    void Brush(Bubble& t);
    void Brush();
    void Refresh();
    void Windmill(bool isWin);
    void SetTouch(bool flag);
    static bool Circle(const Bubble& a, const Bubble& b);
    void Inspect();
    void GameOver();
    bool Target(bool isNew);
    std::int32_t Fraction(std::int32_t count);
    static std::int32_t Score(std::int32_t count);
    void AddFration(std::int32_t count);
    void ClickCount();
    void PopupBox();
    std::int32_t LvRandom() const;
    void Dong();
    std::shared_ptr<Bubble> GetBubble(std::int32_t id);
    void Remove(const Bubble& bubble);
    void NoContinue();
    // Takes a bubble from the pool into the jar as the next of the list (id, name), at a local
    // position; the layout and the restore lay their bubbles through it.
    std::shared_ptr<Bubble> AddBubble(engine::Vector2 local);

protected:
    void Awake() override;
    void Update() override;

private:
    void SkillReport() const;
    // The board's colours for a new board: the layout row's cells, or none.
    std::vector<BubbleColor> LayoutOf(std::int32_t row) const;
    bool jolting_ = false;
    std::shared_ptr<std::function<void()>> joltLoop_;
};

} // namespace games
