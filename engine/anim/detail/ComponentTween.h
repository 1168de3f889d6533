#pragma once
// What the tween shortcuts share: a dead tween for a missing target, and a value tween of one
// component read and written through a getter and a setter. Internal to engine/anim. The tween
// holds the component by Ref only and touches nothing once it is gone.
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string_view>

namespace engine::detail {

// A tween that is already dead; `why` is logged as the warning.
inline std::shared_ptr<Tweener> InertTween(std::string_view why) {
    Log::Warning(why);
    auto tween = Tweens::To([] { return 0.0f; }, [](float) {}, 0.0f, 0);
    tween->Kill();
    return tween;
}

// `target` must be live; the tween is targeted at it, so it stops at its next step once it dies.
template <class C, class T, class Get, class Set>
std::shared_ptr<Tweener> ComponentTween(C* target, T end, float duration, Get get, Set set) {
    Ref<C> ref(target);
    auto tween = Tweens::To(
        [ref, get]() -> T {
            auto* c = ref.Get();
            return c ? get(c) : T{};
        },
        [ref, set](T v) {
            if (auto* c = ref.Get()) set(c, v);
        },
        end, duration);
    tween->SetTarget(target);
    return tween;
}

} // namespace engine::detail
