// The crazy-bomb jar at its fullest (a new board of 75 bubbles, still falling into its pile): one
// physics step through the engine against the raw Box2D step of the same pile (the same circles at
// the same places in the same walls) in one run, and one whole frame of the game.
#include "bench/FrameBudget.h"
#include "bench/Versus.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/testing/Harness.h"
#include "framework/CurrentGameName.h"
#include "games/crazybomb/Bubble.h"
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

// The raw Box2D world of the same pile: the same circles at the same places in the same walls.
struct RawJar {
    b2World world{{0, -9.81f}};
    std::vector<b2Body*> bodies;
    RawJar() {
        b2BodyDef wallDef;
        b2Body* walls = world.CreateBody(&wallDef);
        const b2Vec2 points[] = {{-3.6f, 14}, {-3.6f, -4.7f}, {3.6f, -4.7f}, {3.6f, 14}};
        for (int i = 0; i < 3; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(points[i], points[i + 1]);
            walls->CreateFixture(&edge, 0);
        }
        for (const auto& bubble : games::BubbleComponent::Instance->bubbles) {
            const auto p = bubble->bubbleGo->GetTransform()->Position();
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {p.x, p.y};
            def.angularDamping = 3;
            b2Body* body = world.CreateBody(&def);
            bodies.push_back(body);
            b2CircleShape circle;
            circle.m_radius = 0.42f;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.friction = 0.6f;
            body->CreateFixture(&fixture);
        }
    }
};

// One physics step of the jar through the engine against the raw step of the same pile, in
// alternating rounds in one run. Both piles are woken before every step, as while bubbles are popped:
// left alone they would fall asleep at different steps and the rounds would compare unlike work.
void BM_CrazyBombJarPhysicsStepVersusRawBox2D(benchmark::State& state) {
    FullJar jar(false);
    RawJar raw;
    std::vector<engine::Rigidbody2D*> bodies;
    for (const auto& bubble : games::BubbleComponent::Instance->bubbles)
        if (auto* body = bubble->rigidbody2D.Get()) bodies.push_back(body);
    bench::Versus(state, {1.2, true}, 10)
        .Run(
            [&] {
                for (auto* body : bodies) body->WakeUp();
                engine::Physics2D::Simulate(1.0f / 45);
            },
            [&] {
                for (b2Body* body : raw.bodies) body->SetAwake(true);
                raw.world.Step(1.0f / 45, 8, 3);
            });
}
BENCHMARK(BM_CrazyBombJarPhysicsStepVersusRawBox2D)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_CrazyBombJarFullFrame(benchmark::State& state) {
    FullJar jar(true);
    bench::FrameReport report(state);
    for (auto _ : state) jar.harness.Frames(1);
}
BENCHMARK(BM_CrazyBombJarFullFrame)->Unit(benchmark::kMillisecond);

} // namespace
