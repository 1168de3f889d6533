/*
 * Keeps the player's balances in step between the bonus pool's answer, the host app and the
 * listeners, and stores the level and task counters in PlayerPrefs. InitUserScoreInfo first
 * announces the host's numbers, then replaces them when the pool answers; UpdateScore carries
 * later changes to the host and the listeners. Calls to feature layers go through optional
 * FeatureCalls hooks, each tested before use. The counters are separate from the balances and
 * share only the setting keys chosen by CounterKey.
 */
#include "sdk/core/PlayerInfo.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/core/DaziHelper.h"
#include "sdk/core/FeatureCalls.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/EnterSDKConfigManager.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/JQCurrencyMallModel.h"

namespace sdk {

int PlayerInfo::GameLevel() { return engine::PlayerPrefs::GetInt(GameLevelKey, 0); }
void PlayerInfo::SetGameLevel(int level) { engine::PlayerPrefs::SetInt(GameLevelKey, level); }

void PlayerInfo::InitUserScoreInfo() {
    // The login information must be present before the scene map can be read, so a call before
    // login also ends here.
    if (!FrameConst::loginInfo || FrameConst::loginInfo->configDto.gameScenesMap.Balance == 0) return;
    DaziHelper* host = DaziHelper::GetInstance();
    auto diamond = host->GetDiamond();
    auto bonus = host->GetBonus();
    // Gives the listeners the host's numbers at once, with 0 for a missing one, instead of waiting
    // for the pool's answer.
    scoreSyncListener.Invoke(diamond.value_or(0), bonus.value_or(0));
    // A failed answer leaves the coin information as it was.
    if (FeatureCalls::requestBonusPoolInfo) {
        FeatureCalls::requestBonusPoolInfo([](const JQAdRebateCoinInfo& info) {
            // Stored before the listeners are told, because GetTotalBonus reads the bonus from it.
            PlayerWithdrawInfo = info;
            scoreSyncListener.Invoke(info.coin, GetTotalBonus());
        });
    }
    // Tells the game-coin listeners and the host app the stored balance.
    JQCurrencyMallModel::SetGameCoin(JQCurrencyMallModel::GameCoin() + 0);
    EnterSDKConfigManager::Instance()->GetConfig([](std::shared_ptr<const JQEnterSdkConfig> config) {
        if (!config || config->needCustomCoin != 1 || !FeatureCalls::requestCustomCoinTotal) return;
        FeatureCalls::requestCustomCoinTotal([](double total) {
            // A total of 0 or less leaves the stored balance untouched.
            if (total > 0) JQCurrencyMallModel::SetGameCoin(total);
        });
    });
}

double PlayerInfo::GetTotalBonus() {
    if (!PlayerWithdrawInfo) return 0;
    // With 3 for today and 2 for yesterday the total is 5 while take is 0, and 3 once it is set.
    return PlayerWithdrawInfo->todayBonus + (PlayerWithdrawInfo->take != 0 ? 0 : PlayerWithdrawInfo->yesterdayBonus);
}

void PlayerInfo::UpdateScore(double coin) {
    if (PlayerWithdrawInfo) PlayerWithdrawInfo->coin = coin;
    const double bonus = GetTotalBonus();
    DaziHelper::GetInstance()->SetDiamond(coin);
    DaziHelper::GetInstance()->SetBonus(bonus);
    scoreSyncListener.Invoke(coin, bonus);
}

// The bonus passed in is today's part alone. With 4 passed, 2 from yesterday and take at 0, 4 is
// stored but 6 goes to the host and the listeners. Passing the result of GetTotalBonus would count
// yesterday's part twice.
void PlayerInfo::UpdateScore(double coin, double bonus) {
    if (PlayerWithdrawInfo) {
        PlayerWithdrawInfo->coin = coin;
        PlayerWithdrawInfo->todayBonus = bonus;
        if (PlayerWithdrawInfo->take == 0) bonus += PlayerWithdrawInfo->yesterdayBonus;
    }
    DaziHelper::GetInstance()->SetDiamond(coin);
    DaziHelper::GetInstance()->SetBonus(bonus);
    scoreSyncListener.Invoke(coin, bonus);
}

std::optional<PlayerInfo::NewcomerWelfareTaskType> PlayerInfo::TaskTypeOf(const std::string& text) {
    if (text == "game_level") return NewcomerWelfareTaskType::game_level;
    if (text == "install") return NewcomerWelfareTaskType::install;
    if (text == "ad_num") return NewcomerWelfareTaskType::ad_num;
    if (text == "invite") return NewcomerWelfareTaskType::invite;
    return std::nullopt;
}

std::string PlayerInfo::CounterKey(NewcomerWelfareTaskType taskType) {
    switch (taskType) {
    case NewcomerWelfareTaskType::game_level: return "NewcomerWelfareGame_level";
    case NewcomerWelfareTaskType::install: return "NewcomerWelfareInstall";
    case NewcomerWelfareTaskType::ad_num: return "NewcomerWelfareAd_num";
    case NewcomerWelfareTaskType::invite: return "NewcomerWelfareInvite";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "NewcomerWelfareUnknown";
}

// The count is an increment, and the hook is told that increment, not the new total. The
// SetNewcomerWelfareData methods write an absolute value without testing the flag or calling the
// hook.
void PlayerInfo::AddNewcomerWelfareData(NewcomerWelfareTaskType taskType, int count) {
    if (!FeatureCalls::newcomerWelfareGuide || FeatureCalls::newcomerWelfareGuide() != 1) return;
    SetNewcomerWelfareData(taskType, GetNewcomerWelfareData(taskType) + count);
    if (FeatureCalls::newcomerWelfareCounted) FeatureCalls::newcomerWelfareCounted(taskType, count);
}

int PlayerInfo::GetNewcomerWelfareData(NewcomerWelfareTaskType taskType) {
    return engine::PlayerPrefs::GetInt(CounterKey(taskType), 0);
}

int PlayerInfo::GetNewcomerWelfareData(const std::string& taskType) {
    auto type = TaskTypeOf(taskType);
    return type ? GetNewcomerWelfareData(*type) : 0;
}

int PlayerInfo::SetNewcomerWelfareData(NewcomerWelfareTaskType taskType, int count) {
    engine::PlayerPrefs::SetInt(CounterKey(taskType), count);
    return count;
}

int PlayerInfo::SetNewcomerWelfareData(const std::string& taskType, int count) {
    auto type = TaskTypeOf(taskType);
    return type ? SetNewcomerWelfareData(*type, count) : 0;
}

// Compares a fresh count with the stored one and adds only the difference: 5 found against 3
// stored adds 2. A lower count changes nothing, so removing a game never reduces the counter.
// While the guide flag is not 1 the addition is ignored, and a later check finds the difference
// again. Invited games are counted without asking the device.
void PlayerInfo::CheckInstalledCount() {
    const auto items = FeatureCalls::offerWallItems ? FeatureCalls::offerWallItems() : std::vector<std::pair<std::string, int>>{};
    if (items.empty()) return;
    int n = 0;
    for (const auto& [pkgName, invitedType] : items)
        if (invitedType != 0 || PlatformUtil::GetInstance()->IsInstalled(pkgName)) ++n;
    const int stored = GetNewcomerWelfareData(NewcomerWelfareTaskType::install);
    if (n > stored) AddNewcomerWelfareData(NewcomerWelfareTaskType::install, n - stored);
}

} // namespace sdk
