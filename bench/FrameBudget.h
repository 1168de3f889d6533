#pragma once
// Reports a benchmark against the frame budget: the program runs at 45 frames a second, so one
// frame has 22.2 ms. frame_pct is the share of one frame that one iteration takes, per_frame how many
// iterations fit in it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace bench {

constexpr double kFrameSeconds = 1.0 / 45.0;

// Times the loop it wraps; construct it right before the loop.
class FrameReport {
public:
    explicit FrameReport(benchmark::State& state) : state_(state), start_(std::chrono::steady_clock::now()) {}
    ~FrameReport() {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double perIteration =
            seconds / static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
        state_.counters["frame_pct"] = 100.0 * perIteration / kFrameSeconds;
        state_.counters["per_frame"] = perIteration > 0 ? kFrameSeconds / perIteration : 0.0;
        state_.SetLabel("of a 22.2 ms frame (45 fps)");
    }
    FrameReport(const FrameReport&) = delete;
    FrameReport& operator=(const FrameReport&) = delete;

private:
    benchmark::State& state_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace bench
