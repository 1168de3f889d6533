/*
 * Forwards the extension layer's events: analytics events go through SDKReport, attribution events
 * are logged here and go to TrackModel.
 */
#include "sdk/core/SDKExtendsReport.h"

#include "engine/core/Log.h"
#include "sdk/core/SDKReport.h"
#include "sdk/core/TrackModel.h"

namespace sdk {

// The same line and report as the SDK core's.
void SDKExtendsReport::Report(const std::string& eventName, const ReportValues& values) { SDKReport::Report(eventName, values); }

// These four send no values, so the event name is all that is reported.
void SDKExtendsReport::TrackInviteEntranceClick() { Report(SDKExtendsReportEvent::invite_entrance_click); }
void SDKExtendsReport::TrackInviteEntranceShow() { Report(SDKExtendsReportEvent::invite_entrance_show); }
void SDKExtendsReport::TrackInvitePageShow() { Report(SDKExtendsReportEvent::invite_page_show); }
void SDKExtendsReport::TrackInviteClick() { Report(SDKExtendsReportEvent::invite_click); }

void SDKExtendsAFReport::Report(const std::string& eventName, const ReportValues& values) {
    // This path does not pass through SDKReport::Report, so it writes its own log line and borrows
    // only the JSON text of the values.
    engine::Log::Info("<color=#737373>上报AF事件：" + eventName + ", 属性：" + SDKReport::ValuesJson(values) + "</color>");
    TrackModel::ReportAFEvent(eventName, values);
}

} // namespace sdk
