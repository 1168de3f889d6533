/*
 * Keeps a clock that SyncTime() sets and NowTime() advances by the engine's real time, and
 * compares its day with the install day. Both SyncTime() forms end in the one that stores the
 * time, the flag and the real-time reading together, since NowTime() needs the three to belong to
 * the same moment. IsFirstDay() keeps the install time in PlayerPrefs, so it outlives the run.
 */
#include "sdk/core/TimeMgr.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Parse.h"
#include "sdk/core/TimeUtil.h"

#include <cmath>
#include <memory>

namespace sdk {

TimeMgr* TimeMgr::Instance() {
    static std::unique_ptr<TimeMgr> instance = std::make_unique<TimeMgr>();
    return instance.get();
}

void TimeMgr::SyncTime(const engine::DateTime& dt) {
    m_NetTime = dt;
    synced_ = true;
    m_LastSyncTime = engine::Time::RealtimeAsDouble();
}

void TimeMgr::SyncTime(std::int64_t seconds) { SyncTime(TimeUtil::ToDateTime(seconds)); }

engine::DateTime TimeMgr::NowTime() const {
    if (!isUseNetTime) return engine::Clock::Now();
    if (!synced_) return engine::Clock::UtcNow();
    const double elapsed = engine::Time::RealtimeAsDouble() - m_LastSyncTime;
    const auto ms = m_NetTime.ToUnixMilliseconds() + static_cast<std::int64_t>(std::floor(elapsed * 1000.0));
    return engine::DateTime::FromUnixMilliseconds(ms, m_NetTime.utcOffsetMinutes);
}

// After the first call, seconds matters only for the check against zero: the stored time is
// compared with NowTime().
bool TimeMgr::IsFirstDay(std::int64_t seconds, int isLocalZone) {
    if (seconds <= 0) return false;
    if (!engine::PlayerPrefs::HasKey(InstallDayKey)) {
        engine::PlayerPrefs::SetString(InstallDayKey, std::to_string(seconds));
        return false;
    }
    // A stored text that does not parse counts as the install time 0 (1970): a damaged value makes
    // every day a later day, never a crash.
    const auto stored = engine::ParseLong(engine::PlayerPrefs::GetString(InstallDayKey));
    engine::DateTime install = TimeUtil::ToDateTime(stored.value_or(0));
    engine::DateTime now = NowTime();
    // The instants stay the same and only their calendar fields move: at +480, 20:00 UTC on 1
    // March becomes 04:00 on 2 March.
    if (isLocalZone == 1) {
        const int offset = engine::Clock::UtcOffsetMinutes();
        install = engine::DateTime::FromUnixMilliseconds(install.ToUnixMilliseconds(), offset);
        now = engine::DateTime::FromUnixMilliseconds(now.ToUnixMilliseconds(), offset);
    }
    engine::Log::Info("安装时间：" + install.ToString() + ", 当前时间：" + now.ToString() +
                      ", 是否本地时区：" + std::to_string(isLocalZone));
    return now.dayOfYear != install.dayOfYear;
}

} // namespace sdk
