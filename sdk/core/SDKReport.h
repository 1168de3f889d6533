#pragma once
#include "sdk/core/PlatformUtil.h"

#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The event names of the SDK core; each is the text the analytics back end counts by.
struct SDKReportEvent {
    static constexpr const char* login = "sdk_login";
    static constexpr const char* adRebate = "ad_rebate";
    static constexpr const char* double_reward = "sdk_double_reward";
    static constexpr const char* online_time = "online_time";
    static constexpr const char* achievement_ad_click = "achievement_ad_click";
    static constexpr const char* achievement_ad_show = "achievement_ad_show";
    static constexpr const char* achievement_ad_success = "achievement_ad_success";
    static constexpr const char* achievement_ad_failed = "achievement_ad_failed";
    static constexpr const char* game_pass = "game_pass";
    static constexpr const char* game_in = "game_in";
    static constexpr const char* key_event = "key_event";
    static constexpr const char* reward_get = "reward_get";
    static constexpr const char* reward_double_get = "reward_double_get";
    static constexpr const char* page_take = "page_take";
    static constexpr const char* lucky_wheel_play = "lucky_wheel_play";
};

// The SDK's report facade: every report writes the grey log line "上报事件：<name>, 属性：<json>"
// and leaves through TrackModel without callbacks. Intervals use "N2" in the device's culture.
class SDKReport {
public:
    static constexpr const char* AdRebateCountKey = "ad_rebate_count";

    static void Report(const std::string& eventName, const ReportValues& values = {});
    // The pages' form: the grey line "上报事件：<name> 属性：<json>" is written only once the device
    // service has taken the report.
    static void ReportLogged(const std::string& eventName, const ReportValues& values);
    static void AchievementAdClick();
    static void AchievementAdShow();
    static void AchievementAdSuccess();
    static void AchievementAdFailed();
    // "sdk_double_reward": interval ("N2"), page_name.
    static void TrackDoubleReward(double interval, const std::string& pageName);
    // "sdk_login": interval (seconds, "N2"), is_successful ("1" or "0").
    static void TrackLogin(double interval, bool isSuccessful);
    // "ad_rebate": interval, is_successful and the stored rebate count, raised first on success.
    static void TrackAdRebate(double interval, bool isSuccessful);
    // "online_time": interval = the total online minutes.
    static void TrackOnlineTime(int time);
    // "game_pass" / "game_in": the given properties with `level` added.
    static void TrackGamePass(int level, std::optional<ReportValues> values = std::nullopt);
    static void TrackGameIn(int level, std::optional<ReportValues> values = std::nullopt);
    // For each non-empty text at position i (from 1): "key_event<i>" with key1 = the text, as an
    // event and as an attribution event.
    static void TrackKeyEvent(const std::optional<std::vector<std::string>>& values);

    static int AdRebateAddCount();
    static void SetAdRebateAddCount(int value);

    // The properties as the log shows them (a JSON object in insertion order).
    static std::string ValuesJson(const ReportValues& values);
};

} // namespace sdk
