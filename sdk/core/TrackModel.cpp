#include "sdk/core/TrackModel.h"

namespace sdk {

void TrackModel::ReportEvent(const std::string& eventName, const ReportValues& values, std::function<void()> success,
                             std::function<void()> fail) {
    PlatformUtil::GetInstance()->ReportEvent(eventName, values, [success, fail](const std::string& payload) {
        const std::string first = payload.substr(0, payload.find('|'));
        if (first == "1" && success) success();
        else if (first == "0" && fail) fail();
    });
}

} // namespace sdk
