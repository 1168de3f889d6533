// From the launcher scene's load to the first rendered frame of the game the host chooses, each of
// the three, in one process with the stand-ins and the embedded servers, drawn headless. The goal is
// 300 ms; goal_pct is the share of it that one start takes. The login answers late on a phone, so
// the game's first frame does not wait for it: a start ends at the first frame drawn with the game's
// scene active.
#include "app/Launcher.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/ServerHosts.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/threads/MainThreadQueue.h"
#include "games/shell/GameManager.h"
#include "sim/Standins.h"
#include "sim/servers/Servers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr double kGoalSeconds = 0.3;

void BM_StartToTheGamesFirstFrame(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    engine::testing::Harness game({.scene = ""});
    auto base = sim::Servers::Start();
    if (!base) {
        state.SkipWithError(base.error().c_str());
        return;
    }
    engine::ServerHosts::SetBaseUrl(*base);
    sim::StandinOptions standins;
    standins.gameIndex = index;
    if (auto installed = sim::Standins::Install(standins); !installed) {
        state.SkipWithError(installed.error().c_str());
        sim::Servers::Stop();
        return;
    }
    app::Launcher::RegisterScenes();
    const std::string name = games::GameManager::gameName[static_cast<size_t>(index)];

    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh start: no shell, no scene, and the frame hooks of the bridge and the renderer again.
        engine::Runtime::Reset();
        engine::Renderer::Close();
        engine::Renderer::Open(engine::RenderBackend::Headless, 720, 1280, "bench");
        engine::NativeBridge::Install();
        engine::MainThreadQueue::Install();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine::SceneManager::LoadScene(app::kLauncherScene);
        int frames = 0;
        for (; frames < 100; ++frames) {
            const auto before = engine::Renderer::FramesRendered();
            engine::Runtime::Step(1.0f / 45);
            auto* scene = engine::SceneManager::GetActiveScene();
            if (scene && scene->Name() == name && engine::Renderer::FramesRendered() > before) break;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["frames"] = frames + 1;
    }
    const double perStart = total / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ms"] = perStart * 1000;
    state.counters["goal_pct"] = 100 * perStart / kGoalSeconds;
    state.SetLabel(name + ", of the 300 ms goal");
    engine::Runtime::Reset();
    engine::Renderer::Close();
    sim::Servers::Stop();
}
BENCHMARK(BM_StartToTheGamesFirstFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
