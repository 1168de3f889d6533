/*
 * Passes reports on to the PlatformUtil instance, wrapping the two actions into one callback for
 * the reports that are answered. The callback owns both actions, so they live as long as it does.
 */
#include "sdk/core/TrackModel.h"

namespace sdk {
namespace {

StringCallback Answer(std::function<void()> success, std::function<void()> fail) {
    return [success = std::move(success), fail = std::move(fail)](const std::string& payload) {
        // Without a '|', find gives npos and the whole payload is taken: "1|ok" and "1" both count
        // as success, while "10" calls nothing.
        const std::string first = payload.substr(0, payload.find('|'));
        if (first == "1" && success) success();
        else if (first == "0" && fail) fail();
    };
}

}  // namespace

void TrackModel::ReportEvent(const std::string& eventName, const ReportValues& values, std::function<void()> success,
                             std::function<void()> fail) {
    PlatformUtil::GetInstance()->ReportEvent(eventName, values, Answer(std::move(success), std::move(fail)));
}

void TrackModel::ReportAFEvent(const std::string& eventName, const ReportValues& values, std::function<void()>,
                               std::function<void()>) {
    PlatformUtil::GetInstance()->ReportAFEvent(eventName, values);
}

void TrackModel::ReportUserProfile(const ReportValues& userData, std::function<void()> success,
                                   std::function<void()> fail) {
    PlatformUtil::GetInstance()->ReportUserProfile(userData, Answer(std::move(success), std::move(fail)));
}

} // namespace sdk
