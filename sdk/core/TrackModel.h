#pragma once
#include "sdk/bridge/PlatformUtil.h"

#include <functional>
#include <string>

namespace sdk {

// Stand-in until the analytics reports arrive: the thin layer over the device service's reports,
// enough for the login, the online clock and the pages that exist so far. The real reports
// replace this class in place with the same names.
class TrackModel {
public:
    // The answer's first piece "1" calls success, "0" fail (each when set); anything else nothing.
    static void ReportEvent(const std::string& eventName, const ReportValues& values,
                            std::function<void()> success = nullptr, std::function<void()> fail = nullptr);
};

} // namespace sdk
