// One physics step of 300 touching circles piled in a jar, against the 22.2 ms budget of 45 frames a
// second. The settled pile may sleep; the awake pile is woken before every step, as a board does
// while pieces are popped and the rest slide down.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCircles = 300;
constexpr float kStep = 0.02f;

std::vector<engine::Rigidbody2D*> FillJar() {
    engine::Runtime::Reset();
    auto* jar = engine::GameObject::Create("Jar");
    jar->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-3.6f, 16}, {-3.6f, -6.4f}, {3.6f, -6.4f}, {3.6f, 16}});
    std::vector<engine::Rigidbody2D*> bodies;
    for (int i = 0; i < kCircles; ++i) {
        auto* piece = engine::GameObject::Create("Bubble");
        const float x = -3.3f + 0.5f * static_cast<float>(i % 13) + (i / 13 % 2 ? 0.12f : 0.0f);
        const float y = -6.0f + 0.52f * static_cast<float>(i / 13);
        piece->GetTransform()->SetPosition({x, y, 0});
        piece->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
        bodies.push_back(piece->AddComponent<engine::Rigidbody2D>());
    }
    for (int i = 0; i < 150; ++i) engine::Physics2D::Simulate(kStep);  // three seconds to settle
    return bodies;
}

void BM_StepOf300CirclesSettled(benchmark::State& state) {
    FillJar();
    {
        bench::FrameReport report(state);
        for (auto _ : state) engine::Physics2D::Simulate(kStep);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_StepOf300CirclesSettled)->Unit(benchmark::kMicrosecond);

void BM_StepOf300CirclesAwake(benchmark::State& state) {
    auto bodies = FillJar();
    {
        bench::FrameReport report(state);
        for (auto _ : state) {
            for (auto* body : bodies) body->WakeUp();
            engine::Physics2D::Simulate(kStep);
        }
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_StepOf300CirclesAwake)->Unit(benchmark::kMicrosecond);

} // namespace
