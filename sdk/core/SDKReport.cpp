/*
 * Turns the SDK's milestones into named analytics events with text properties and hands them to
 * TrackModel. The Track and Achievement methods build their properties and go through Report,
 * which logs first and then sends; ReportLogged instead gives TrackModel a callback that writes
 * the line later. The one lasting state is the ad rebate count in PlayerPrefs, which TrackAdRebate
 * raises before it reports.
 */
#include "sdk/core/SDKReport.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "sdk/core/SDKExtendsReport.h"
#include "sdk/core/TrackModel.h"

#include <nlohmann/json.hpp>

namespace sdk {

std::string SDKReport::ValuesJson(const ReportValues& values) { return ReportValuesJson(values); }

void SDKReport::Report(const std::string& eventName, const ReportValues& values) {
    engine::Log::Info("<color=#737373>上报事件：" + eventName + ", 属性：" + ValuesJson(values) + "</color>");
    TrackModel::ReportEvent(eventName, values);
}

void SDKReport::ReportLogged(const std::string& eventName, const ReportValues& values) {
    // The callback can run after this call has returned, so it holds copies of the name and the
    // values; references to the caller's arguments could be dangling by then.
    TrackModel::ReportEvent(eventName, values, [eventName, values] {
        engine::Log::Info("<color=#737373>上报事件：" + eventName + " 属性：" + ValuesJson(values) + "</color>");
    });
}

void SDKReport::AchievementAdClick() { Report(SDKReportEvent::achievement_ad_click); }
void SDKReport::AchievementAdShow() { Report(SDKReportEvent::achievement_ad_show); }
void SDKReport::AchievementAdSuccess() { Report(SDKReportEvent::achievement_ad_success); }
void SDKReport::AchievementAdFailed() { Report(SDKReportEvent::achievement_ad_failed); }

void SDKReport::TrackDoubleReward(double interval, const std::string& pageName) {
    // "N2" keeps two decimals and groups the thousands: 1234.5 reads "1,234.50" in an English
    // culture and takes other separators elsewhere.
    Report(SDKReportEvent::double_reward, {{"interval", engine::Format("{0:N2}", interval)}, {"page_name", pageName}});
}

void SDKReport::TrackLogin(double interval, bool isSuccessful) {
    Report(SDKReportEvent::login,
           {{"interval", engine::Format("{0:N2}", interval)}, {"is_successful", isSuccessful ? "1" : "0"}});
}

void SDKReport::TrackAdRebate(double interval, bool isSuccessful) {
    // A success counts itself: with 4 stored, it sends "5", while a failure sends "4" and leaves
    // the store alone. Reading the count before this step would report one too few.
    if (isSuccessful) SetAdRebateAddCount(AdRebateAddCount() + 1);
    Report(SDKReportEvent::adRebate, {{"interval", engine::Format("{0:N2}", interval)},
                                      {"is_successful", isSuccessful ? "1" : "0"},
                                      {"ad_rebate_count", std::to_string(AdRebateAddCount())}});
}

void SDKReport::TrackOnlineTime(int time) { Report(SDKReportEvent::online_time, {{"interval", std::to_string(time)}}); }

void SDKReport::TrackGamePass(int level, std::optional<ReportValues> values) {
    // Works on a copy, so the caller's properties stay as they were; without any, the event still
    // carries its level.
    ReportValues map = values ? *values : ReportValues{};
    map.Set("level", std::to_string(level));
    Report(SDKReportEvent::game_pass, map);
}

void SDKReport::TrackGameIn(int level, std::optional<ReportValues> values) {
    ReportValues map = values ? *values : ReportValues{};
    map.Set("level", std::to_string(level));
    Report(SDKReportEvent::game_in, map);
}

void SDKReport::TrackKeyEvent(const std::optional<std::vector<std::string>>& values) {
    if (!values) return;
    for (std::size_t i = 0; i < values->size(); ++i) {
        const std::string& text = (*values)[i];
        if (text.empty()) continue;
        // The number is the text's place in the list, so a skipped empty text leaves a gap: {"a",
        // "", "b"} sends key_event1 and key_event3.
        const std::string name = std::string(SDKReportEvent::key_event) + std::to_string(i + 1);
        Report(name, {{"key1", text}});
        SDKExtendsAFReport::Report(name, ReportValues{{"key1", text}});
    }
}

int SDKReport::AdRebateAddCount() { return engine::PlayerPrefs::GetInt(AdRebateCountKey, 0); }
void SDKReport::SetAdRebateAddCount(int value) { engine::PlayerPrefs::SetInt(AdRebateCountKey, value); }

} // namespace sdk
