/*
 * Keeps the player's progress that outlives one run and turns parts of it into texts for the
 * screens. On start-up it counts a new play day if there is one, settles the first level and loads
 * the tutorial states as a list of numbers; later changes to that list are written straight back
 * through fw::Data. Saving goes to the board of the running game, chosen by
 * GameManager::GameIndex.
 */
#include "games/shell/GamePlayerComponent.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/Data.h"
#include "framework/StringUtils.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "games/shell/GameManager.h"
#include "games/tables/GameTables.h"
#include "sdk/core/AdModel.h"
#include "sdk/core/SceneType.h"
#include "sdk/pages/SettlementModel.h"

#include <cmath>

namespace games {
namespace {

// The local epoch is 1970-01-01 00:00 on the device's own clock, so a local calendar time counts
// from it exactly as a UTC time counts from the Unix epoch.
std::int64_t LocalSecondsOf(const engine::DateTime& time) {
    // Midnight at the start of 1970-01-02 gives 86400, whatever the time zone.
    return engine::DateTime::FromCivil(time.year, time.month, time.day, time.hour, time.minute, time.second, 0).ToUnixSeconds();
}

// List needs a static inst() whose list has rows with a Goal, and a kName for the warning. A level
// outside the table gives the text 0 instead of reading beyond the rows.
template <class List>
std::string GoalText(int level) {
    const auto& rows = List::inst().list;
    if (level < 0 || level >= static_cast<int>(rows.size())) {
        engine::Log::Warning(std::string(List::kName) + ": no goal for level " + std::to_string(level));
        return fw::StringUtils::StringAppendFormat({"{0}", 0});
    }
    return fw::StringUtils::StringAppendFormat({"{0}", rows[static_cast<size_t>(level)].Goal});
}

}  // namespace

void GamePlayerComponent::Awake() {
    Instance = engine::Ref<GamePlayerComponent>(this);
    isSameDay();
    // A level of -1 becomes 0, the first row GoalText can read, and marks the player as new.
    if (fw::Data::Level() == -1) {
        fw::Data::SetLevel(0);
        fw::Data::SetIsNew(1);
    }
    propGuide = fw::StringUtils::StringSplitIntValue(fw::Data::PropGuide(), ',');
}

void GamePlayerComponent::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && isInit) SaveData();
}

void GamePlayerComponent::SaveData() {
    // Games 1 and 2 have a board to save; with another index, or while the board does not exist,
    // nothing is saved.
    switch (GameManager::GameIndex) {
        case 2:
            if (auto* board = PopStarBubbleComponent::Instance.Get()) board->Save();
            break;
        case 1:
            if (auto* board = BubbleComponent::Instance.Get()) board->Save();
            break;
        default:
            break;
    }
}

std::string GamePlayerComponent::GetGoalDes() const { return GoalText<TableCrazyLevelList>(fw::Data::Level()); }
std::string GamePlayerComponent::PopStarGetGoalDes() const { return GoalText<TablePopStarLevelList>(fw::Data::PopStarLevel()); }
std::string GamePlayerComponent::GetNowDes() const { return fw::StringUtils::StringAppendFormat({"{0}", fw::Data::Now()}); }
std::string GamePlayerComponent::PopStarGetNowDes() const {
    return fw::StringUtils::StringAppendFormat({"{0}", fw::Data::PopStarNow()});
}

int GamePlayerComponent::GetPropGuideState(int index) const {
    if (index < 0 || index >= static_cast<int>(propGuide.size())) return 0;
    return propGuide[static_cast<size_t>(index)];
}

void GamePlayerComponent::SetPropGuideState(int index, int num) {
    if (index < 0) return;
    // Setting index 3 to 2 in the list {1} first grows it to {1,0,0,0}, then saves it as 1,0,0,2.
    // The comma must match the one Awake splits on.
    if (index >= static_cast<int>(propGuide.size())) propGuide.resize(static_cast<size_t>(index) + 1, 0);
    propGuide[static_cast<size_t>(index)] = num;
    pg.clear();
    for (size_t i = 0; i < propGuide.size(); ++i) {
        if (i) pg += ',';
        pg += std::to_string(propGuide[i]);
    }
    fw::Data::SetPropGuide(pg);
}

bool GamePlayerComponent::isSameDay() {
    // Both sides are local calendar dates: a day counts only when today is strictly later than the
    // stored day, so a clock set back never counts one twice.
    const engine::DateTime today = engine::Clock::Now().Date();
    const float stored = engine::PlayerPrefs::GetFloat(LastDayKey, 0.f);
    // With nothing stored the date is 1970-01-01, so the first run counts as a new day. NaN and
    // infinity become 0 as well, because casting them to an integer is undefined.
    const engine::DateTime last = ConvertLongToDateTime(std::isfinite(stored) ? std::trunc(stored) : 0.0);
    // 2024-03-09 becomes 20240309, so comparing two keys compares the dates.
    const auto key = [](const engine::DateTime& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    if (key(last) >= key(today)) return true;
    fw::Data::SetGameDay(fw::Data::GameDay() + 1);
    // Storing today makes a further call on the same date return true, so the day is counted once.
    ConvertDateTimeToLong(today);
    engine::Log::Error("今天未登录" + std::to_string(fw::Data::GameDay()));
    return false;
}

engine::DateTime GamePlayerComponent::ConvertLongToDateTime(double timeStamp) {
    return engine::DateTime::FromUnixSeconds(static_cast<std::int64_t>(timeStamp), 0);
}

void GamePlayerComponent::ConvertDateTimeToLong(const engine::DateTime& time) {
    engine::Log::Error("记录本次登录时间:" + time.ToString());
    // 86400 is 675 * 128, so a midnight stays exact while 675 times the day number is below 2^24;
    // another time of day could be rounded.
    engine::PlayerPrefs::SetFloat(LastDayKey, static_cast<float>(LocalSecondsOf(time)));
}

void GamePlayerComponent::Interstitial() {
    const std::string placement = sdk::ToString(sdk::SettlementModel::Instance()->sceneType);
    sdk::AdModel::Play(placement, sdk::AdType::Interstitial, sdk::BannerType::size_smart,
                       sdk::AdCallbacks{{sdk::adCallbackType::loadShow, [] {}},
                                        {sdk::adCallbackType::loadFail, [] {}},
                                        {sdk::adCallbackType::close, [] {}},
                                        {sdk::adCallbackType::playFinish, [] {}}},
                       engine::Ref<engine::Object>(this));
}

} // namespace games
