#pragma once
#include "engine/core/Event.h"
#include "sdk/core/JQAdRebateCoinInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The reward SDK's score store: the player's coins and bonus, passed on every change to the host app
// (diamond first, then bonus) and then to the listeners; the game level and the newcomer-welfare
// counters live in stored settings under fixed keys, which must not change.
class PlayerInfo {
public:
    enum class NewcomerWelfareTaskType { game_level = 0, install = 1, ad_num = 2, invite = 3 };

    static constexpr const char* GameLevelKey = "JQ_SDK_GAME_LEVEL";

    // Told (coin, bonus) every time the balances change.
    static inline engine::Event<double, double> scoreSyncListener;
    // The last bonus-pool answer; unset until fetched.
    static inline std::optional<JQAdRebateCoinInfo> PlayerWithdrawInfo;

    static int GameLevel();
    static void SetGameLevel(int level);

    // The first synchronisation; returns at once while the balance scene is off.
    static void InitUserScoreInfo();
    static void UpdateScore(double coin);
    static void UpdateScore(double coin, double bonus);
    // todayBonus, plus yesterdayBonus unless taken; 0 without the bonus pool's numbers.
    static double GetTotalBonus();

    // Only while the newcomer-welfare guide flag is 1; then the task model's listener hears it.
    static void AddNewcomerWelfareData(NewcomerWelfareTaskType taskType, int count);
    static int GetNewcomerWelfareData(NewcomerWelfareTaskType taskType);
    // "game_level", "install", "ad_num" or "invite"; any other text reads 0.
    static int GetNewcomerWelfareData(const std::string& taskType);
    static int SetNewcomerWelfareData(NewcomerWelfareTaskType taskType, int count);
    // Any other text stores nothing and answers 0.
    static int SetNewcomerWelfareData(const std::string& taskType, int count);

    // Adds to the install counter the offer wall's partner games that were invited or are installed
    // beyond it; nothing before the offer wall has answered.
    static void CheckInstalledCount();

private:
    static std::optional<NewcomerWelfareTaskType> TaskTypeOf(const std::string& text);
    static std::string CounterKey(NewcomerWelfareTaskType taskType);
};

} // namespace sdk
