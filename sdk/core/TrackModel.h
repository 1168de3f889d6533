#pragma once
#include "sdk/core/PlatformUtil.h"

#include <functional>
#include <string>

namespace sdk {

// The thin layer over the device service's analytics: named events, attribution events and
// user-profile properties. Reports never fail towards their callers: a device error only means
// that the confirmation action is not called.
class TrackModel {
public:
    // The answer's first piece "1" calls success, "0" fail (each when set); anything else nothing.
    static void ReportEvent(const std::string& eventName, const ReportValues& values,
                            std::function<void()> success = nullptr, std::function<void()> fail = nullptr);
    // The device service does not answer attribution events: neither action is ever called.
    static void ReportAFEvent(const std::string& eventName, const ReportValues& values,
                              std::function<void()> success = nullptr, std::function<void()> fail = nullptr);
    // Answered like ReportEvent.
    static void ReportUserProfile(const ReportValues& userData, std::function<void()> success = nullptr,
                                  std::function<void()> fail = nullptr);
};

} // namespace sdk
