#pragma once
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace fw {

// A count-down / count-up timer that its owner moves by hand with UpdateTimer. It expires once the
// time run is greater than the end time (equal is not enough), raising tickEvent once, and then
// stays stopped until started again.
class GameTimer {
public:
    using EventHander = std::function<void()>;

    explicit GameTimer(float second) : _endTime(second) {}

    engine::Event<> tickEvent;

    void StartTimer() { _isTicking = true; }
    void ContinueTimer() { _isTicking = true; }
    void StopTimer() { _isTicking = false; }
    void ReStartTimer() {
        _isTicking = true;
        _currentTime = 0;
    }
    void ResetEndTimer(float second) { _endTime = second; }
    void UpdateTimer(float deltaTime);

    // "mm:ss" left (minutes not wrapped at 60) and run so far.
    std::string CountDown() const;
    std::string TimerToStrng() const;

    bool IsTicking() const { return _isTicking; }
    float CurrentTime() const { return _currentTime; }
    float EndTime() const { return _endTime; }

private:
    bool _isTicking = false;
    float _currentTime = 0;
    float _endTime;
};

} // namespace fw
