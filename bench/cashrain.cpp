// The cash rain's busiest frame: every kind's chain spawning every tenth of a second under the gold
// boost, about 120 items falling at once, and taps landing on the play area every frame (a finger
// on the screen and a scored tap of each kind with its pop), with and without drawing the frame.
#include "bench/FrameBudget.h"

#include "engine/core/Clock.h"
#include "engine/testing/Harness.h"
#include "framework/CurrentGameName.h"
#include "framework/UIComponent.h"
#include "games/cashrain/CashRainComponent.h"
#include "games/cashrain/UICashRain.h"
#include "games/shell/GameManager.h"
#include "games/shell/GameScenes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

games::CashRain Downpour() {
    games::CashRain config;
    config.game_time = 3600;  // the play outlasts the benchmark
    config.Protection_times = 2;
    for (int points : {10, 30, 100, -50}) {
        games::CashRainObjectData kind;
        kind.FallTime = 3;
        kind.refresh_interval1 = kind.refresh_interval2 = 0.1f;
        kind.speed_interval1 = kind.speed_interval2 = 0.1f;
        kind.score = points;
        config.CashRainObjectData.push_back(kind);
    }
    for (int goal : {100, 500, 1000}) {
        games::CashRainReward reward;
        reward.goal = goal;
        config.CashRainReward.push_back(reward);
    }
    return config;
}

struct Downfall {
    explicit Downfall(bool render) : harness([render] {
        engine::testing::HarnessOptions options;
        options.render = render;
        return options;
    }()) {
        games::GameScenes::Register();
        games::GameManager::GameIndex = 0;
        fw::CurrentGameName = "CashRain";
        harness.LoadScene("CashRain");
        harness.Frames(20);  // the play screen has set the fall's heights
        // No SDK here: the start-up requests failed; the records come straight in.
        if (auto* stack = fw::UIComponent::instance.Get()) stack->Remove(fw::_UIType::UITryAgain);
        rain = games::CashRainComponent::Instance.Get();
        games::CashRainData event;
        const std::int64_t now = engine::Clock::UtcNowMilliseconds();
        event.freeTimes = 3;
        event.startTime = std::to_string(now - 3'600'000);
        event.endTime = std::to_string(now + 86'400'000);
        rain->InitData(event);
        rain->InitConfig(Downpour());
        if (auto* stack = fw::UIComponent::instance.Get()) stack->Remove(fw::_UIType::UICashRainGameProp);
        rain->SetGold();
        rain->_PlayGame();
        harness.Step(3.5f);  // the sky is full: items reach the bottom as fast as new ones come
    }
    void Frame() {
        // A finger down or up in the middle of the rain each frame, and a scored tap of each kind.
        if (down_) harness.Release({360, 640});
        else harness.Press({360, 640});
        down_ = !down_;
        for (int kind = 0; kind < 4; ++kind) rain->ScoreTap(kind, {0, 0, 0});
        harness.Frames(1);
    }
    engine::testing::Harness harness;
    games::CashRainComponent* rain = nullptr;
    bool down_ = false;
};

void BM_CashRainBusiestFrame(benchmark::State& state) {
    Downfall sky(false);
    bench::FrameReport report(state);
    for (auto _ : state) sky.Frame();
}
BENCHMARK(BM_CashRainBusiestFrame)->Unit(benchmark::kMillisecond);

void BM_CashRainBusiestFrameDrawn(benchmark::State& state) {
    Downfall sky(true);
    bench::FrameReport report(state);
    for (auto _ : state) sky.Frame();
}
BENCHMARK(BM_CashRainBusiestFrameDrawn)->Unit(benchmark::kMillisecond);

} // namespace
