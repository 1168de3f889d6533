// One frame of 1,000 running tweens (positions of 1,000 objects), against the 22.2 ms budget of 45
// frames a second. The tween phase is all that runs besides the empty frame loop.
#include "engine/anim/TweenShortcuts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FrameOf1000Tweens(benchmark::State& state) {
    engine::Runtime::Reset();
    auto* root = engine::GameObject::Create("Root");
    for (int i = 0; i < 1000; ++i) {
        auto* item = engine::GameObject::Create("Item", root)->GetTransform();
        engine::TweenLocalMove(item, {100, static_cast<float>(i), 0}, 1)->SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::Runtime::Step(1.0f / 45);  // every tween reads its start value here
    {
        bench::FrameReport report(state);
        for (auto _ : state) engine::Runtime::Step(1.0f / 45);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameOf1000Tweens)->Unit(benchmark::kMicrosecond);

void BM_FrameOf1000SequencedTweens(benchmark::State& state) {
    engine::Runtime::Reset();
    auto* root = engine::GameObject::Create("Root");
    for (int i = 0; i < 250; ++i) {
        auto* item = engine::GameObject::Create("Item", root)->GetTransform();
        auto seq = engine::Tweens::NewSequence();
        seq->Append(engine::TweenLocalMoveX(item, 100, 0.5f))
            .Join(engine::TweenScale(item, 1.5f, 0.5f))
            .Append(engine::TweenLocalMoveY(item, 100, 0.5f))
            .Join(engine::TweenLocalRotate(item, {0, 0, 90}, 0.5f))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::Runtime::Step(1.0f / 45);
    {
        bench::FrameReport report(state);
        for (auto _ : state) engine::Runtime::Step(1.0f / 45);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameOf1000SequencedTweens)->Unit(benchmark::kMicrosecond);

} // namespace
