#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/IComponent.h"
#include "games/cashrain/CashRainRecords.h"

#include <memory>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace games {

class DropObj;

// The cash-rain game: the service's event state and configuration, the plays left, a timed play on
// the SDK's network clock in which items of four kinds fall and taps score by kind, two boosts (a
// shield that absorbs negative items, a gold boost that shortens the pauses), the event's window and
// the score upload. The screens hear of every change through the callbacks. The client pays nothing
// and trusts nothing of its own score: the service checks the upload against the play it started.
class CashRainComponent : public fw::IComponent {
public:
    static inline engine::Ref<CashRainComponent> Instance;
    static inline int AllGameCount = 0;

    using FailText = std::function<void(const std::string&)>;

    // The service's four requests; each ends in exactly one of its callbacks, a failure with its text.
    void GetGameData(std::function<void()> success, FailText fail);
    void GetGameConfig(std::function<void()> finish, FailText fail);
    void StartGame(std::function<void()> finish, FailText fail);
    void EndGame(int score, std::function<void()> finish, FailText fail);

    void InitData(const CashRainData& cashRainData);
    void InitConfig(const CashRain& cashRain);
    void SetProtect();
    void SetGold();
    void PlayGame(std::function<void()> finishCallBack, FailText failCallBack);
    bool CanStart() const { return _cashRainData.has_value() && _cashRain.has_value(); }
    // Milliseconds since 1970 on the SDK's network clock.
    static std::int64_t NowTime();

    // A tap on a falling item: scored and the item back in its pool while a play runs, else nothing.
    void DropObjClick(int itemIndex, const std::shared_ptr<DropObj>& dropObj);
    // The score of a tap on an item of kind itemIndex at `position` (the play area's units), with
    // its pop or the shield's flash there. False when no play runs: the tap does nothing.
    bool ScoreTap(int itemIndex, engine::Vector3 position);
    void GameOver();
    void SendEndGame();
    void _GameOver();
    void ChangeGrade(int _grade);
    void AddGrade(int _grade);
    void _PlayGame();
    void BornStart(int itemIndex);

    // The configuration's checks: four item kinds and three goals, or why not.
    static std::string ConfigProblem(const CashRain& cashRain);

    std::optional<CashRainData> _cashRainData;
    std::optional<CashRain> _cashRain;
    int gameCount = 0;
    bool isGaming = false;
    float gameTime = 0;
    std::int64_t clientNow = 0;
    float _time = 0;
    int grade = 0;
    bool isProtect = false;
    int protectCount = 0;
    bool isGold = false;
    std::int64_t startTime = 0;
    // The event's length in milliseconds; 64 bits, so an event longer than 24.8 days stays open.
    std::int64_t endTime = 0;
    bool isEnd = false;
    float bornY = 0, endY = 0;
    int level0 = 100, level1 = 500, level2 = 1000;
    static constexpr std::array<float, 4> widtchs{96, 87, 59, 126};

    // One screen each: a new one replaces the old.
    std::function<void(int)> gameDataCallBack;
    std::function<void(int, int, int)> gameConfigCallBack;
    // Any number of listeners; one added with its view as owner is dropped when the view dies.
    engine::Event<bool, bool> gameInitCallBack;
    engine::Event<float, float> timingCallBack;
    engine::Event<int> gradeChanageCallBack;
    engine::Event<int> gameOverCallBack;
    // Told of each score pop (points) and shield flash shown, and of each item that starts to fall
    // (kind, x, seconds of its fall): what tests and benchmarks count.
    engine::Event<int, engine::Vector3> gradePopCallBack;
    engine::Event<engine::Vector3> protectFlashCallBack;
    engine::Event<int, float, float> spawnCallBack;

protected:
    void Awake() override { Instance = engine::Ref<CashRainComponent>(this); }
    void Update() override;

private:
    void RestoreBoosts();
    // Where the items fall and the pops show: the play screen's area, or none without the screen.
    static engine::Transform* PlayArea();
    bool WindowClosed(std::int64_t now) const;
};

} // namespace games
