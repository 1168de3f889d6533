// The crazy-bomb jar at its fullest (a new board of 75 bubbles, still falling into its pile): one
// physics step through the engine, one whole frame of the game, and the raw Box2D step of the same
// pile (the same circles at the same places in the same walls) to compare the engine's step with.
#include "bench/FrameBudget.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/testing/Harness.h"
#include "framework/CurrentGameName.h"
#include "games/crazybomb/BubbleComponent.h"
#include "games/crazybomb/UICrazyBomb.h"
#include "games/crazybomb/UICrazyInit.h"
#include "games/shell/GameManager.h"
#include "games/shell/GameScenes.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace {

struct FullJar {
    explicit FullJar(bool render) : harness([render] {
        engine::testing::HarnessOptions options;
        options.render = render;
        return options;
    }()) {
        games::GameScenes::Register();
        games::GameManager::GameIndex = 1;
        fw::CurrentGameName = "CrazyBomb";
        harness.LoadScene("CrazyBomb");
        harness.Frames(2);
        if (auto* start = games::UICrazyInit::Instance.Get()) start->PlayBtnClickEvent();
        harness.Frames(10);
    }
    engine::testing::Harness harness;
};

void BM_CrazyBombJarPhysicsStep(benchmark::State& state) {
    FullJar jar(false);
    bench::FrameReport report(state);
    for (auto _ : state) engine::Physics2D::Simulate(1.0f / 45);
}
BENCHMARK(BM_CrazyBombJarPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_CrazyBombJarFullFrame(benchmark::State& state) {
    FullJar jar(true);
    bench::FrameReport report(state);
    for (auto _ : state) jar.harness.Frames(1);
}
BENCHMARK(BM_CrazyBombJarFullFrame)->Unit(benchmark::kMillisecond);

void BM_CrazyBombJarRawBox2DStep(benchmark::State& state) {
    std::vector<b2Vec2> centres;
    {
        FullJar jar(false);
        for (const auto& bubble : games::BubbleComponent::Instance->bubbles) {
            const auto p = bubble->bubbleGo->GetTransform()->Position();
            centres.push_back({p.x, p.y});
        }
    }
    b2World world({0, -9.81f});
    b2BodyDef wallDef;
    b2Body* walls = world.CreateBody(&wallDef);
    const b2Vec2 points[] = {{-3.6f, 14}, {-3.6f, -4.7f}, {3.6f, -4.7f}, {3.6f, 14}};
    for (int i = 0; i < 3; ++i) {
        b2EdgeShape edge;
        edge.SetTwoSided(points[i], points[i + 1]);
        walls->CreateFixture(&edge, 0);
    }
    for (const auto& c : centres) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = c;
        def.angularDamping = 3;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.42f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0.6f;
        body->CreateFixture(&fixture);
    }
    bench::FrameReport report(state);
    for (auto _ : state) world.Step(1.0f / 45, 8, 3);
}
BENCHMARK(BM_CrazyBombJarRawBox2DStep)->Unit(benchmark::kMicrosecond);

} // namespace
