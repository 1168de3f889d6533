#pragma once
#include "engine/core/DateTime.h"

#include <cstdint>

namespace sdk {

// The SDK's network clock: the server time of the last synchronisation plus the real time run since
// then, so day boundaries do not follow a device clock the player can change. Before the first
// synchronisation it is the device's clock (UTC, like the server's), so a day compared before the
// login is today, not 1 January of the year 1. Main thread only.
class TimeMgr {
public:
    static TimeMgr* Instance();

    bool isUseNetTime = true;
    engine::DateTime m_NetTime = engine::DateTime::FromCivil(1, 1, 1);
    // Real time since start-up at the last synchronisation, in seconds (double: a float would lose
    // whole seconds after a day of running).
    double m_LastSyncTime = 0;

    void SyncTime(const engine::DateTime& dt);
    // Seconds since 1970 (UTC).
    void SyncTime(std::int64_t seconds);

    // The network time (UTC); the device's UTC now before the first synchronisation; the device's
    // local now when isUseNetTime is false.
    engine::DateTime NowTime() const;
    bool Synchronised() const { return synced_; }

    // False for seconds <= 0 and on the first call (which stores the seconds as the install time);
    // afterwards true when the day of the year of NowTime differs from the install's, both in local
    // time when isLocalZone is 1. By the day of the year alone: stored keys rely on it.
    bool IsFirstDay(std::int64_t seconds, int isLocalZone);

    static constexpr const char* InstallDayKey = "install_day_of_seconds";

private:
    bool synced_ = false;
};

} // namespace sdk
