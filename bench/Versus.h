#pragma once
// Times our way of doing a piece of work against a reference way of doing the same work, in one
// program and in alternating rounds (ours first in one round, the reference first in the next), so
// that what the machine does meanwhile weighs on both alike. Reports both times per call and their
// ratio, the median of the rounds' ratios, beside the goal the ratio is held to. Work that only
// computes is timed on the thread's own processor clock, so that other programs on a busy machine do
// not land in one side's time; work that waits (files, sockets) on the wall clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <string>
#include <vector>

namespace bench {

struct RatioGoal {
    double limit;
    bool inclusive;  // true: at or below the limit meets it; false: strictly below
};

enum class Timing { ThreadCpu, Wall };

class Versus {
public:
    Versus(benchmark::State& state, RatioGoal goal, int callsPerRound = 1, Timing timing = Timing::ThreadCpu)
        : state_(state), goal_(goal), calls_(std::max(callsPerRound, 1)), timing_(timing) {}

    // Runs the benchmark's loop: every iteration is one round of `calls` calls of each side.
    template <class Ours, class Reference>
    void Run(Ours&& ours, Reference&& reference) {
        bool oursFirst = true;
        for (auto _ : state_) {
            double oursSeconds = 0, referenceSeconds = 0;
            if (oursFirst) {
                oursSeconds = Time(ours);
                referenceSeconds = Time(reference);
            } else {
                referenceSeconds = Time(reference);
                oursSeconds = Time(ours);
            }
            oursFirst = !oursFirst;
            oursTotal_ += oursSeconds;
            referenceTotal_ += referenceSeconds;
            if (referenceSeconds > 0) ratios_.push_back(oursSeconds / referenceSeconds);
        }
        Report();
    }

private:
    double Now() const {
        if (timing_ == Timing::Wall)
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
    }

    template <class Work>
    double Time(Work& work) {
        const double start = Now();
        for (int i = 0; i < calls_; ++i) work();
        return Now() - start;
    }

    void Report() {
        const double calls = static_cast<double>(calls_) * static_cast<double>(std::max<std::size_t>(ratios_.size(), 1));
        double ratio = 0;
        if (!ratios_.empty()) {
            auto middle = ratios_.begin() + static_cast<std::ptrdiff_t>(ratios_.size() / 2);
            std::nth_element(ratios_.begin(), middle, ratios_.end());
            ratio = *middle;
        }
        state_.counters["ours_us"] = 1e6 * oursTotal_ / calls;
        state_.counters["reference_us"] = 1e6 * referenceTotal_ / calls;
        state_.counters["ratio"] = ratio;
        state_.counters["mean_ratio"] = referenceTotal_ > 0 ? oursTotal_ / referenceTotal_ : 0.0;
        state_.counters["goal"] = goal_.limit;
        const bool met = goal_.inclusive ? ratio <= goal_.limit : ratio < goal_.limit;
        char label[96];
        std::snprintf(label, sizeof label, "ratio %.2f, goal %s %.2f: %s", ratio, goal_.inclusive ? "<=" : "<",
                      goal_.limit, met ? "met" : "MISSED");
        state_.SetLabel(std::string(label) + (timing_ == Timing::Wall ? " (wall clock)" : " (processor time)"));
    }

    benchmark::State& state_;
    RatioGoal goal_;
    int calls_;
    Timing timing_;
    double oursTotal_ = 0, referenceTotal_ = 0;
    std::vector<double> ratios_;
};

} // namespace bench
