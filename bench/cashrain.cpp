// The cash rain's busiest frame: every kind's chain spawning at its shortest pause under the gold
// boost, and taps landing on the play area (a finger going down or
// up every frame, and a scored tap with its pop nine times a second, as fast as a player taps), with
// and without drawing the frame; to read the drawn figures against, the same screen drawn before
// the play begins, and a downpour of ten times the service's items.
#include "bench/FrameBudget.h"

#include "engine/testing/Harness.h"
#include "framework/CurrentGameName.h"
#include "framework/UIComponent.h"
#include "games/cashrain/CashRainComponent.h"
#include "games/cashrain/UICashRain.h"
#include "games/shell/GameManager.h"
#include "games/shell/GameScenes.h"
#include "tests/support/CashRainRecords.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The service's configuration at its busiest: the gold boost on and every pause at its shortest
// bound, so that about 17 items fall at once.
games::CashRain Busiest() {
    // The play outlasts the benchmark.
    return testsupport::RainConfig({{{10, 3.0f, 0.3f, 0.3f}, {30, 2.5f, 0.8f, 0.8f}, {100, 2.0f, 2.0f, 2.0f}, {-50, 3.0f, 1.0f, 1.0f}}}, 3600);
}

// Ten times as many: a pause of a tenth of a second for every kind, about 120 items at once.
games::CashRain Downpour() {
    games::CashRain config = Busiest();
    for (auto& kind : config.CashRainObjectData) {
        kind.FallTime = 3;
        kind.refresh_interval1 = kind.refresh_interval2 = kind.speed_interval1 = kind.speed_interval2 = 0.1f;
    }
    return config;
}

struct Downfall {
    Downfall(bool render, const games::CashRain& config, bool raining = true) : harness([render] {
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
        rain->InitData(testsupport::RainEvent());
        rain->InitConfig(config);
        if (auto* stack = fw::UIComponent::instance.Get()) stack->Remove(fw::_UIType::UICashRainGameProp);
        harness.Frames(1);
        if (!raining) return;
        rain->SetGold();
        rain->_PlayGame();
        harness.Step(3.5f);  // the sky is full: items reach the bottom as fast as new ones come
    }
    void Frame() {
        if (down_) harness.Release({360, 640});
        else harness.Press({360, 640});
        down_ = !down_;
        if (++frame_ % 5 == 0) rain->ScoreTap(frame_ / 5 % 4, {0, 0, 0});
        harness.Frames(1);
    }
    engine::testing::Harness harness;
    games::CashRainComponent* rain = nullptr;
    bool down_ = false;
    int frame_ = 0;
};

void BM_CashRainBusiestFrame(benchmark::State& state) {
    Downfall sky(false, Busiest());
    bench::FrameReport report(state);
    for (auto _ : state) sky.Frame();
}
BENCHMARK(BM_CashRainBusiestFrame)->Unit(benchmark::kMillisecond);

void BM_CashRainBusiestFrameDrawn(benchmark::State& state) {
    Downfall sky(true, Busiest());
    bench::FrameReport report(state);
    for (auto _ : state) sky.Frame();
}
BENCHMARK(BM_CashRainBusiestFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_CashRainStartMaskDrawn(benchmark::State& state) {
    Downfall sky(true, Busiest(), false);
    bench::FrameReport report(state);
    for (auto _ : state) sky.harness.Frames(1);
}
BENCHMARK(BM_CashRainStartMaskDrawn)->Unit(benchmark::kMillisecond);

void BM_CashRainDownpourFrameDrawn(benchmark::State& state) {
    Downfall sky(true, Downpour());
    bench::FrameReport report(state);
    for (auto _ : state) sky.Frame();
}
BENCHMARK(BM_CashRainDownpourFrameDrawn)->Unit(benchmark::kMillisecond);

} // namespace
