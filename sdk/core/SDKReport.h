#pragma once
#include "sdk/bridge/PlatformUtil.h"

#include <string>

namespace sdk {

// Stand-in until the analytics reports arrive: the SDK's report facade with the events that the host
// object and the login send. Every report writes the grey log line and leaves through TrackModel.
// The real reports replace this class in place with the same names.
class SDKReport {
public:
    static void Report(const std::string& eventName, const ReportValues& values = {});
    // "sdk_login": interval (seconds, "N2"), is_successful ("1" or "0").
    static void TrackLogin(double interval, bool isSuccessful);
    // "online_time": interval = the total online minutes.
    static void TrackOnlineTime(int time);
};

} // namespace sdk
