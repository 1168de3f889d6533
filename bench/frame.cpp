// One frame of 1,000 objects that each run an Update, against the 22.2 ms budget of 45 frames a second.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include "bench/FrameBudget.h"

#include <benchmark/benchmark.h>

namespace {

class Mover : public engine::Behaviour {
public:
    void Update() override {
        auto* t = GetTransform();
        t->SetLocalPosition(t->LocalPosition() + engine::Vector3{0.01f, 0, 0});
    }
};

void BM_FrameOf1000Updates(benchmark::State& state) {
    engine::Runtime::Reset();
    auto* root = engine::GameObject::Create("Root");
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Item", root)->AddComponent<Mover>();
    engine::Runtime::Step(1.0f / 45);  // Start runs once here
    {
        bench::FrameReport report(state);
        for (auto _ : state) engine::Runtime::Step(1.0f / 45);
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameOf1000Updates)->Unit(benchmark::kMicrosecond);

} // namespace
