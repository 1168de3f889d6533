#pragma once
#include <cstdint>

namespace engine {

// Game time of the frame loop: scaled and unscaled delta and total time, time scale, frame count,
// real time since start-up and the fixed step. The runtime advances it; tests may set any of it.
class Time {
public:
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float TotalTime() { return static_cast<float>(time_); }
    static double TotalTimeAsDouble() { return time_; }
    static float UnscaledTotalTime() { return static_cast<float>(unscaledTime_); }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static std::int64_t FrameCount() { return frameCount_; }
    static float RealtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double RealtimeAsDouble() { return realtime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
    static float FixedTime() { return static_cast<float>(fixedTime_); }
    // Scaled frames longer than this are cut, so a stall does not throw objects across the screen.
    static float MaximumDeltaTime() { return maximumDeltaTime_; }
    static void SetMaximumDeltaTime(float value) { maximumDeltaTime_ = value; }

    // For tests and the runtime.
    static void SetRealtime(double seconds) { realtime_ = seconds; }
    static void Reset();

private:
    friend class Runtime;
    static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0, realtime_ = 0, fixedTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 0.3333333f;
    static inline std::int64_t frameCount_ = 0;
};

} // namespace engine
