#pragma once
#include "engine/core/Ref.h"
#include "framework/IComponent.h"
#include "games/popstar/PopStarBubble.h"
#include "games/popstar/PopStarRecords.h"
#include "sdk/core/SDKViewLifeListener.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace games {

// The pop-star board of the scene: 10 x 10 cells, x 0..9 left to right, y 0..9 bottom up. It lays
// a board (saved, authored or random), runs the taps and props with their timed clearing, gravity
// and column close-up, scores, ends the level and tests its goal, counts the clearings that open
// the SDK's reward boxes, and saves and restores the board. The HUD (UIPopStar) shows what happens.
// Every timed step goes through DelayComponent: steps due together run in the order scheduled,
// which the bomb counts on. A star being cleared takes no tap, and a cell is emptied only by the
// star it still holds, so no star is cleared twice.
class PopStarBubbleComponent : public fw::IComponent {
public:
    using Star = std::shared_ptr<PopStarBubble>;
    static constexpr int kSize = 10;

    static inline engine::Ref<PopStarBubbleComponent> Instance;
    // False while a clearing holds the board; the HUD refuses refreshes meanwhile.
    static inline bool canProp = true;

    std::vector<std::vector<Star>> bubbles;
    PopStarDownType popStarDownType = PopStarDownType::Elimination;
    std::shared_ptr<sdk::SDKCallBack> PopupBoxCallBack, CardCallBack, bubbleCallBack, floatCallBack;
    std::vector<_PopStarBubble> _Bubbles;
    std::int32_t count = 0;
    std::int32_t eCount = 0;
    std::int32_t integral = 5;
    std::int32_t maxX = 0, maxY = 0, max = 0;
    std::int32_t _bubbleType = 0;
    std::int32_t brushCount = 0, _brushCount = 0;
    std::vector<PopStarBubbleColor> bc;
    bool isSatisfy = false;
    std::int32_t _count = 0;
    Star _guidePopStarBubble;

    void NewGame();
    void Recovery();
    void Save();
    void FindElimination(const Star& popStarBubble);
    void Elimination(int x, int y);
    void Bomb(const Star& _popStarBubble);
    void Brush(const Star& _popStarBubble);
    void Brush();
    // Recolours the board; refused (false) while a clearing holds it. A board left without a pair
    // ends the level.
    bool Refresh();
    void SetTouch(bool flag);
    // Empties cell (x, y) when it still holds `star` (any star when `star` is null).
    void Remove(int x, int y, const PopStarBubble* star = nullptr);
    void Move(float _time);
    int GetX() const;
    int GetY(int x) const;
    bool GameOver() const;
    void Target();
    static int Score(int count);
    void ShowTips(int count);
    void ClickCount();
    int LvRandom() const;
    // A random star for the tutorial; null on a board without stars.
    Star GetBubble();
    void NoContinue();
    void PauseAgain();
    void Continue();

    // The star in cell (x, y), or null (also outside the grid).
    Star At(int x, int y) const;
    // A layout's cells as the board takes them: null when it does not read, has fewer than 100
    // cells, a cell outside the grid or a cell given twice.
    static std::optional<std::vector<PopStarBubbleColor>> ReadLayout(const std::string& config);
    // A saved board's records: null when the text does not read or a record lies outside the grid
    // or repeats a cell.
    static std::optional<std::vector<_PopStarBubble>> ReadSaved(const std::string& text);

protected:
    void Awake() override;

private:
    void Later(float seconds, std::function<void()> action);
    void Place(const Star& star);
    void SetNull(const Star& s);
    void XYIndex(int x, int y);
    void Clear(int x, int y, float _time, int indexCount);
    void Fall();
    void CloseUp();
    void LevelEnd();
    void PointsEffect(const Star& star, int points, bool isEnd, float delay);
    void CountUp(int before, float delay);
    static void ReportSkillClick();
    void ClearMarks();
    std::vector<Star> Stars() const;
    int nextId_ = 0;
    bool levelEnded_ = false;  // from a level's end until the next board is laid
    int brushBefore_ = 0;      // the score before the running brush
};

} // namespace games
