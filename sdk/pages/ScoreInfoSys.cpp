/*
 * Keeps the latest balance per currency in coinModelDic and tells scoreSyncListener of changes.
 * Balances enter through UpdateUserAllScoreInfo, one request per configured currency; UpdateScore
 * then adjusts them locally.
 */
#include "sdk/pages/ScoreInfoSys.h"

#include "sdk/core/SDKConfig.h"

namespace sdk {

void ScoreInfoSys::InitUserScoreInfo() {
    ScoreSysModel::GetCoinConfigList(nullptr, nullptr);
    UpdateUserAllScoreInfo();
}

void ScoreInfoSys::UpdateUserAllScoreInfo() {
    const SDKConfig* config = SDKConfig::Instance();
    if (!config) return;
    for (const auto& entry : config->currencyConfig) {
        ScoreSysModel::GetUserCoinInfo(
            entry.sysCode,
            [](const SceneAdSdkCoinModel& balance) {
                coinModelDic[balance.sysCode] = balance;
                if (scoreSyncListener) scoreSyncListener(balance.sysCode, balance.coin);
            },
            nullptr);
    }
}

void ScoreInfoSys::UpdateScore(const std::string& sysCode, double coinAmount) {
    // Only a currency already loaded is changed; an unknown code adds no entry, yet the listener
    // still hears the amount.
    if (auto it = coinModelDic.find(sysCode); it != coinModelDic.end()) it->second.coin = coinAmount;
    if (scoreSyncListener) scoreSyncListener(sysCode, coinAmount);
}

// The pointer leads into the stored entry, so it shows later updates and must not be kept across
// ResetForTests.
const SceneAdSdkCoinModel* ScoreInfoSys::GetUserScoreInfoBySysCode(const std::string& sysCode) {
    auto it = coinModelDic.find(sysCode);
    return it == coinModelDic.end() ? nullptr : &it->second;
}

void ScoreInfoSys::ResetForTests() {
    scoreSyncListener = nullptr;
    coinConfigArr.reset();
    coinModelDic.clear();
}

} // namespace sdk
