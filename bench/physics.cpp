// One physics step of 300 touching circles piled in a jar, through the physics layer, against the
// raw Box2D step of the same pile in the same program: a world built in the order the layer builds
// its own (bodies, then the jar's walls, then each circle's fixture and mass), so that both piles
// move bit for bit alike, which the bench checks before and after timing. The awake pile is woken
// before every step, as a board does while pieces are popped and the rest slide down; the settled
// pile is stepped until every body sleeps before the timing starts.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include "bench/Versus.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCircles = 300;
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f;
constexpr int kMostSettlingSteps = 5000;

b2Vec2 StartOf(int i) {
    const float x = -3.3f + 0.5f * static_cast<float>(i % 13) + (i / 13 % 2 ? 0.12f : 0.0f);
    const float y = -6.0f + 0.52f * static_cast<float>(i / 13);
    return {x, y};
}
const b2Vec2 kJar[] = {{-3.6f, 16}, {-3.6f, -6.4f}, {3.6f, -6.4f}, {3.6f, 16}};

struct LayerPile {
    std::vector<engine::Rigidbody2D*> bodies;

    LayerPile() {
        engine::Runtime::Reset();
        auto* jar = engine::GameObject::Create("Jar");
        jar->AddComponent<engine::EdgeCollider2D>()->SetPoints(
            {{kJar[0].x, kJar[0].y}, {kJar[1].x, kJar[1].y}, {kJar[2].x, kJar[2].y}, {kJar[3].x, kJar[3].y}});
        for (int i = 0; i < kCircles; ++i) {
            auto* piece = engine::GameObject::Create("Bubble");
            piece->GetTransform()->SetPosition({StartOf(i).x, StartOf(i).y, 0});
            piece->AddComponent<engine::CircleCollider2D>()->SetRadius(kRadius);
            bodies.push_back(piece->AddComponent<engine::Rigidbody2D>());
        }
    }
    ~LayerPile() { engine::Runtime::Reset(); }

    void Step() { engine::Physics2D::Simulate(kStep); }
    void WakeAndStep() {
        for (auto* body : bodies) body->WakeUp();
        Step();
    }
    bool Asleep() const {
        for (auto* body : bodies)
            if (body->IsAwake()) return false;
        return true;
    }
};

struct RawPile {
    b2World world{{0.0f, -9.81f}};
    std::vector<b2Body*> bodies;

    RawPile() {
        for (int i = 0; i < kCircles; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = StartOf(i);
            def.angularDamping = 0.05f;
            bodies.push_back(world.CreateBody(&def));
        }
        b2BodyDef jarDef;
        b2Body* jar = world.CreateBody(&jarDef);
        b2FixtureDef wall;
        wall.density = 1;
        wall.friction = 0.4f;
        for (int i = 0; i < 3; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(kJar[i], kJar[i + 1]);
            wall.shape = &edge;
            jar->CreateFixture(&wall);
        }
        for (b2Body* body : bodies) {
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef def;
            def.shape = &circle;
            def.density = 1;
            def.friction = 0.4f;
            body->CreateFixture(&def);
            // A mass of one kilogram, the inertia scaled to it, as the layer sets a body's mass.
            b2MassData data;
            body->GetMassData(&data);
            const float inertiaAtCentre = (data.I - data.mass * b2Dot(data.center, data.center)) * (1.0f / data.mass);
            data.mass = 1;
            data.I = inertiaAtCentre + b2Dot(data.center, data.center);
            body->SetMassData(&data);
        }
    }

    void Step() { world.Step(kStep, 8, 3); }
    void WakeAndStep() {
        for (b2Body* body : bodies) body->SetAwake(true);
        Step();
    }
    bool Asleep() const {
        for (b2Body* body : bodies)
            if (body->IsAwake()) return false;
        return true;
    }
};

bool SamePlaces(const LayerPile& layer, const RawPile& raw) {
    for (int i = 0; i < kCircles; ++i) {
        const engine::Vector2 a = layer.bodies[static_cast<size_t>(i)]->Position();
        const b2Vec2 b = raw.bodies[static_cast<size_t>(i)]->GetPosition();
        if (a.x != b.x || a.y != b.y) return false;
    }
    return true;
}

void BM_StepOf300CirclesAwake(benchmark::State& state) {
    LayerPile layer;
    RawPile raw;
    for (int i = 0; i < 150; ++i) {  // three seconds to pile up
        layer.Step();
        raw.Step();
    }
    if (!SamePlaces(layer, raw)) return state.SkipWithError("the reference pile went another way");
    bench::Versus(state, {1.2, true}, 5).Run([&] { layer.WakeAndStep(); }, [&] { raw.WakeAndStep(); });
    if (!SamePlaces(layer, raw)) state.SkipWithError("the reference pile went another way while timed");
}
BENCHMARK(BM_StepOf300CirclesAwake)->Unit(benchmark::kMicrosecond)->Iterations(100);

void BM_StepOf300CirclesSettled(benchmark::State& state) {
    LayerPile layer;
    RawPile raw;
    int steps = 0;
    while (!(layer.Asleep() && raw.Asleep()) && steps < kMostSettlingSteps) {
        layer.Step();
        raw.Step();
        ++steps;
    }
    if (!layer.Asleep() || !raw.Asleep()) return state.SkipWithError("the pile did not fall asleep");
    if (!SamePlaces(layer, raw)) return state.SkipWithError("the reference pile went another way");
    state.counters["asleep_after_steps"] = steps;
    bench::Versus(state, {1.5, false}, 50).Run([&] { layer.Step(); }, [&] { raw.Step(); });
    if (!layer.Asleep() || !raw.Asleep()) state.SkipWithError("the pile woke while timed");
}
BENCHMARK(BM_StepOf300CirclesSettled)->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace
