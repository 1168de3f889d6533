#pragma once
#include "sdk/pages/ScoreSysModel.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The last known balance of each coin type of the device service, for the whole run, and the one
// listener told of every change. Answers only ever replace entries; nothing clears them.
class ScoreInfoSys {
public:
    static inline std::function<void(const std::string& sysCode, double coin)> scoreSyncListener;
    static inline std::optional<std::vector<SceneAdSdkCoinConfig>> coinConfigArr;
    static inline std::map<std::string, SceneAdSdkCoinModel> coinModelDic;

    // The coin types, and at once every configured balance.
    static void InitUserScoreInfo();
    // Asks for the balance of every coin type of the SDK configuration's currencyConfig, in list
    // order; each answer replaces its own entry and tells the listener. Failed types keep theirs.
    static void UpdateUserAllScoreInfo();
    // Sets the stored balance of `sysCode` when there is one, and tells the listener in any case.
    static void UpdateScore(const std::string& sysCode, double coinAmount);
    // The stored balance, or null.
    static const SceneAdSdkCoinModel* GetUserScoreInfoBySysCode(const std::string& sysCode);

    static void ResetForTests();
};

} // namespace sdk
