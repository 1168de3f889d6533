#pragma once
// Cash-rain records as the service would send them, for tests and benchmarks that feed the game
// directly: a configuration of four kinds and three goals, and an event around the present.
#include "engine/core/Clock.h"
#include "games/cashrain/CashRainRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace testsupport {

// One kind's fall and pauses: `pause` without the gold boost, `goldPause` with it.
struct RainKind { int points; float fallTime; float pause; float goldPause; };

// The kinds in kind order, a play of `gameTime` seconds, a shield of two charges, goals 100, 500, 1000.
inline games::CashRain RainConfig(const std::array<RainKind, 4>& kinds, int gameTime = 30) {
    games::CashRain config;
    config.game_time = gameTime;
    config.Protection_times = 2;
    for (const RainKind& k : kinds) {
        games::CashRainObjectData kind;
        kind.FallTime = k.fallTime;
        kind.refresh_interval1 = kind.refresh_interval2 = k.pause;
        kind.speed_interval1 = kind.speed_interval2 = k.goldPause;
        kind.score = k.points;
        config.CashRainObjectData.push_back(kind);
    }
    for (int goal : {100, 500, 1000}) {
        games::CashRainReward reward;
        reward.goal = goal;
        config.CashRainReward.push_back(reward);
    }
    return config;
}

// An event that started an hour ago (or at `start`, milliseconds since 1970) and runs for `days`.
inline games::CashRainData RainEvent(double days = 2, int freeTimes = 3, int playTimes = 0, std::string start = {}) {
    const std::int64_t now = engine::Clock::UtcNowMilliseconds();
    games::CashRainData data;
    data.freeTimes = freeTimes;
    data.playTimes = playTimes;
    data.startTime = start.empty() ? std::to_string(now - 3'600'000) : start;
    data.endTime = std::to_string(std::stoll(data.startTime) + static_cast<std::int64_t>(days * 86'400'000));
    return data;
}

} // namespace testsupport
