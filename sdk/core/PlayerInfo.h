#pragma once
#include "engine/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The bonus pool's numbers as the score store keeps them (the bonus-pool answer's record).
struct JQAdRebateCoinInfo {
    double coin = 0;
    double todayBonus = 0;
    double yesterdayBonus = 0;
    bool take = false;

    template <class V> void Json(V& v) { v("coin", coin); v("todayBonus", todayBonus); v("yesterdayBonus", yesterdayBonus); v("take", take); }
};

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
    // The newcomer task model's listener (taskType, count), told after a counter grows.
    static inline std::function<void(NewcomerWelfareTaskType, int)> NewcomerWelfareDataListener;
    // The newcomer-welfare guide flag of the extension layer; the counters grow only while it is 1.
    // The extension layer installs its reader; until then the flag reads 0 (its switch is off).
    static inline std::function<int()> NewcomerWelfareGuide;

    static int GameLevel();
    static void SetGameLevel(int level);

    // The first synchronisation; returns at once while the balance scene is off.
    static void InitUserScoreInfo();
    static void UpdateScore(double coin);
    static void UpdateScore(double coin, double bonus);
    // todayBonus, plus yesterdayBonus unless taken; 0 without the bonus pool's numbers.
    static double GetTotalBonus();

    static void AddNewcomerWelfareData(NewcomerWelfareTaskType taskType, int count);
    static int GetNewcomerWelfareData(NewcomerWelfareTaskType taskType);
    // "game_level", "install", "ad_num" or "invite"; any other text reads 0.
    static int GetNewcomerWelfareData(const std::string& taskType);
    static int SetNewcomerWelfareData(NewcomerWelfareTaskType taskType, int count);
    // Any other text stores nothing and answers 0.
    static int SetNewcomerWelfareData(const std::string& taskType, int count);

    // Adds to the install counter the invited or installed offer-wall items beyond it. `items` are
    // (invited, package name) of the offer wall's withdraw items.
    static void CheckInstalledCount(const std::optional<std::vector<std::pair<bool, std::string>>>& items);

private:
    static std::optional<NewcomerWelfareTaskType> TaskTypeOf(const std::string& text);
    static std::string CounterKey(NewcomerWelfareTaskType taskType);
};

} // namespace sdk
