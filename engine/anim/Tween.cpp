#include "engine/anim/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct TweenState {
    std::vector<std::shared_ptr<Tween>> running;
    std::uint64_t generation = 0;
};

TweenState& State() {
    static TweenState state;
    return state;
}

void EnsureHook();

}  // namespace

float Tween::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

void Tween::Apply(float t) {
    if (setter_) setter_(from_ + (to_ - from_) * Evaluate(ease_, t));
}

void Tween::Advance(float dt) {
    if (!active_) return;
    if (!started_) {
        started_ = true;
        from_ = getter_ ? getter_() : 0;
    }
    elapsed_ += dt;
    float t = duration_ > 0 ? elapsed_ / duration_ : 1;
    Apply(t);
    if (onUpdate_) onUpdate_();
    if (t >= 1 && active_) {
        active_ = false;
        complete_ = true;
        if (onComplete_) onComplete_();
    }
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    active_ = false;
    if (!complete) return;
    if (!started_) from_ = getter_ ? getter_() : 0;
    Apply(1);
    complete_ = true;
    if (onComplete_) onComplete_();
}

std::shared_ptr<Tween> Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                                  float duration) {
    EnsureHook();
    auto tween = std::make_shared<Tween>();
    tween->getter_ = std::move(getter);
    tween->setter_ = std::move(setter);
    tween->to_ = endValue;
    tween->duration_ = std::max(0.0f, duration);
    State().running.push_back(tween);
    return tween;
}

int Tweens::ActiveCount() {
    return static_cast<int>(std::count_if(State().running.begin(), State().running.end(),
                                          [](const auto& t) { return t->IsActive(); }));
}

void Tweens::KillAll() {
    auto running = State().running;
    for (const auto& t : running) t->Kill(false);
    State().running.clear();
}

namespace {

void UpdateAll() {
    auto& state = State();
    auto running = state.running;  // callbacks may start tweens; those run from the next frame
    for (const auto& tween : running) {
        try {
            tween->Advance(Time::DeltaTime());
        } catch (const std::exception& e) {
            tween->Kill(false);
            Log::Exception(std::string("tween callback failed: ") + e.what());
        }
    }
    std::erase_if(state.running, [](const auto& t) { return !t->IsActive(); });
}

void EnsureHook() {
    auto& state = State();
    if (state.generation == Runtime::Generation()) return;
    state.generation = Runtime::Generation();
    state.running.clear();
    Runtime::AddHook(FramePhase::Tweens, UpdateAll);
}

}  // namespace

} // namespace engine
