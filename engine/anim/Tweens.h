#pragma once
// The tween system: makes tweens and sequences, updates every running one in the frame's tween
// phase (after coroutines and timers, before LateUpdate), and finds them by target or id. Tweens
// made during the tween phase start moving in the next frame. A Runtime::Reset drops every tween
// (they belong to the world that was reset).
#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/anim/ValueTweener.h"

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Tweens {
public:
    // Tweens whatever the getter reads to `endValue` over `duration` seconds: a float (any number),
    // Vector2, Vector3 or Color.
    //   Tweens::To([&] { return score; }, [&](float v) { score = v; }, 100.0f, 0.5f)->OnComplete(done);
    template <class Getter, class Setter, class V>
    static std::shared_ptr<Tweener> To(Getter getter, Setter setter, V endValue, float duration) {
        using T = std::conditional_t<std::is_arithmetic_v<V>, float, V>;
        auto tween = std::make_shared<ValueTweener<T>>(
            std::function<T()>([g = std::move(getter)]() -> T { return static_cast<T>(g()); }),
            std::function<void(T)>(std::move(setter)), static_cast<T>(endValue), duration);
        Register(tween);
        return tween;
    }

    static std::shared_ptr<Sequence> NewSequence();

    // Calls `callback` once after `delay` seconds (scaled time unless `unscaledTime`).
    static std::shared_ptr<Tween> DelayedCall(float delay, TweenCallback callback, bool unscaledTime = false);

    // Operations on the running tweens (not those inside sequences) by target or by id; each returns
    // how many tweens it touched.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(std::int64_t id, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int Restart(const Object* target);
    static bool IsTweening(const Object* target, bool alsoPaused = false);
    static int KillAll(bool complete = false);

    // Live tweens (sequences count once, with their children), and those of them playing.
    static int ActiveCount();
    static int PlayingCount();

    // Starts updating a tween made by a tween kind of its own (the shortcuts' rotations, punches...).
    static void Register(std::shared_ptr<Tween> tween);

private:
    // The running tweens; hooks the tween phase once per runtime generation.
    static std::vector<std::shared_ptr<Tween>>& Running();
    static void UpdateAll();
    template <class Fn>
    static int ForEach(Fn&& fn);
};

} // namespace engine
