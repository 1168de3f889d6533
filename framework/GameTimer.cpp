/*
 * Advances the timer by the caller's time steps and formats its times as text. Time counts only
 * while it is ticking.
 */
#include "framework/GameTimer.h"

#include "engine/text/Format.h"

#include <cstdint>

namespace fw {
namespace {

std::string MinutesSeconds(std::int32_t total) {
    const std::int32_t minutes = total / 60;
    // For 125 seconds, minutes is 2 and seconds is 125 - 120 = 5, giving "02:05".
    const std::int32_t seconds = total - 60 * minutes;
    return engine::Format(engine::Culture::Invariant(), "{0:00}:{1:00}", minutes, seconds);
}

}  // namespace

void GameTimer::UpdateTimer(float deltaTime) {
    if (!_isTicking) return;
    _currentTime += deltaTime;
    if (_currentTime > _endTime) {
        // Cleared before the event is raised, so a handler that calls ReStartTimer leaves the
        // timer running.
        _isTicking = false;
        tickEvent.Invoke();
    }
}

std::string GameTimer::CountDown() const {
    // Each time is cut to whole seconds before subtracting: an end of 10.5 and a current time of
    // 3.9 give 10 - 3 = 7, shown as "00:07".
    return MinutesSeconds(static_cast<std::int32_t>(_endTime) - static_cast<std::int32_t>(_currentTime));
}

std::string GameTimer::TimerToStrng() const { return MinutesSeconds(static_cast<std::int32_t>(_currentTime)); }

} // namespace fw
