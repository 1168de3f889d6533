#include "sdk/pages/OfflineBoxModel.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "sdk/core/TimeUtil.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace sdk {
namespace {

// A stored invariant time text as milliseconds since 1970; none when absent or unreadable.
std::optional<std::int64_t> StoredTime(const char* key) {
    const std::string text = engine::PlayerPrefs::GetString(key, "");
    if (text.empty()) return std::nullopt;
    auto time = TimeUtil::ParseInvariantText(text, engine::Clock::UtcOffsetMinutes());
    if (!time) {
        engine::Log::Warning(std::string("OfflineBoxModel: ") + key + " is unreadable: " + time.error());
        return std::nullopt;
    }
    return time->ToUnixMilliseconds();
}

}  // namespace

double OfflineBoxModel::GetOfflineTime() {
    const auto pause = StoredTime(FrameConst::SDK_GAME_PAUSE_TIME);
    // None stored yet (or unreadable): from now on.
    if (!pause) {
        engine::PlayerPrefs::SetString(FrameConst::SDK_GAME_PAUSE_TIME, TimeUtil::ToInvariantText(engine::Clock::Now()));
        return 0;
    }
    // The start of a run is the return after the last run's focus loss; a focus gain within the
    // run is the return after a trip to the host app.
    std::optional<std::int64_t> back = StoredTime(FrameConst::SDK_GAME_START_TIME);
    if (const auto resume = StoredTime(FrameConst::SDK_GAME_RESUME_TIME)) back = std::max(back.value_or(*resume), *resume);
    const std::int64_t end = back && *back >= *pause ? *back : engine::Clock::UtcNowMilliseconds();
    // The stored texts keep whole seconds; a clock set back never makes the time away negative.
    return std::max<double>(0, static_cast<double>(end - *pause) / 1000.0);
}

bool OfflineBoxModel::PassesGate() {
    const double offline = GetOfflineTime();
    const int interval = SceneConfig ? SceneConfig->lockInterval : 0;
    if (offline < interval) {
        engine::Log::Info(engine::Format("离线时间：{0}，配置间隔时间：{1}", offline, interval));
        return false;
    }
    return true;
}

} // namespace sdk
