// Pop star's busiest moment: a group of 30 stars cleared ring by ring, each with its burst and its
// points star flying to the score, while the stars above fall and the columns close up. Measured
// over the 1.2 s after the tap, frame by frame, without and with headless rendering, against the
// 22.2 ms of a 45 fps frame: frame_pct is the mean frame's share, max_frame_pct the slowest frame's
// (max_frame_at its number after the tap), p95_frame_ms the frame that 95 in 100 stay under.
// The pools are warm, as they are after a player's first clearing.
#include "app/Launcher.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ServerHosts.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/threads/MainThreadQueue.h"
#include "framework/Data.h"
#include "games/popstar/PopStarBubbleComponent.h"
#include "sim/Standins.h"
#include "sim/servers/Servers.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using games::PopStarBubbleComponent;

// Columns 0 to 2 in one colour (30 stars); the rest in a pattern of the other three without pairs.
void Recolour(PopStarBubbleComponent& board) {
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            auto star = board.At(x, y);
            if (!star) continue;
            star->color = x < 3 ? 0 : 1 + (x + y) % 3;
            star->Init();
        }
    }
}

void BM_PopStarClearingThirty(benchmark::State& state) {
    const bool render = state.range(0) != 0;
    engine::testing::Harness game({.render = render});
    auto base = sim::Servers::Start();
    if (!base) {
        state.SkipWithError(base.error().c_str());
        return;
    }
    engine::ServerHosts::SetBaseUrl(*base);
    fw::Data::SetPopStarGuideDazi(-1);
    sim::StandinOptions standins;
    standins.gameIndex = 2;
    if (auto installed = sim::Standins::Install(standins); !installed) {
        state.SkipWithError(installed.error().c_str());
        sim::Servers::Stop();
        return;
    }
    app::Launcher::RegisterScenes();
    engine::NativeBridge::Install();
    engine::MainThreadQueue::Install();
    game.LoadScene(app::kLauncherScene);
    game.Step(3);
    if (!game.TapObject("PlayBtn")) {
        state.SkipWithError("no start screen");
        sim::Servers::Stop();
        return;
    }
    game.Step(2);

    // One clearing first, unmeasured: the pools then hold their pieces, as after a player's first taps.
    {
        auto* board = PopStarBubbleComponent::Instance.Get();
        Recolour(*board);
        board->At(0, 0)->OnClick();
        game.Step(4);
    }
    const float dt = 1.0f / 45;
    const int frames = 54;
    double total = 0, slowest = 0;
    int slowestFrame = -1;
    std::vector<double> all;
    std::int64_t measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* board = PopStarBubbleComponent::Instance.Get();
        // The reward boxes' counters start clear: a box that opens on every fifth clearing is a
        // page's cost (measured with the pages), not the clearing's.
        fw::Data::SetPopStarPopBoxCount(0);
        fw::Data::SetPopStarBubbleBoxCount(0);
        fw::Data::SetPopStarFloatBoxCount(0);
        fw::Data::SetPopStarPopupBoxCount(0);
        fw::Data::SetPopStarStarts("");
        board->NewGame();
        game.Step(1.5f);
        Recolour(*board);
        auto tapped = board->At(0, 0);
        state.ResumeTiming();
        tapped->OnClick();
        for (int f = 0; f < frames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            engine::Runtime::Step(dt);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            if (seconds > slowest) {
                slowest = seconds;
                slowestFrame = f;
            }
            all.push_back(seconds);
            ++measured;
        }
        state.PauseTiming();
        game.Step(3);  // the level ends or play goes on; either way the next iteration lays anew
        state.ResumeTiming();
    }
    const double mean = total / static_cast<double>(std::max<std::int64_t>(measured, 1));
    state.counters["frame_ms"] = mean * 1000;
    state.counters["frame_pct"] = 100 * mean / bench::kFrameSeconds;
    state.counters["max_frame_ms"] = slowest * 1000;
    state.counters["max_frame_pct"] = 100 * slowest / bench::kFrameSeconds;
    state.counters["max_frame_at"] = slowestFrame;
    if (!all.empty()) {
        std::sort(all.begin(), all.end());
        state.counters["p95_frame_ms"] = all[all.size() * 95 / 100] * 1000;
    }
    state.SetLabel(render ? "drawn, of a 22.2 ms frame" : "not drawn, of a 22.2 ms frame");
    sim::Servers::Stop();
}
BENCHMARK(BM_PopStarClearingThirty)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
