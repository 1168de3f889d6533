#pragma once
// Stand-in: the smallest part of the tweening package (a float tween with update and complete
// callbacks and the default ease) that the framework needs until the full package replaces it here.
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// One running value animation; the tween system updates it in the frame's tween phase.
class Tween {
public:
    Tween& OnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); return *this; }
    Tween& OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); return *this; }
    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    // Stops the tween; with `complete` it first jumps to the end value and calls OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return active_; }
    bool IsComplete() const { return complete_; }

    // The package's default ease.
    static constexpr Ease kDefaultEase = Ease::OutQuad;
    static float Evaluate(Ease ease, float t);

    // Moves the tween on by `dt` seconds; the tween system calls it once a frame.
    void Advance(float dt);

private:
    friend class Tweens;
    void Apply(float t);

    std::function<float()> getter_;
    std::function<void(float)> setter_;
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool started_ = false, active_ = true, complete_ = false;
    Ease ease_ = kDefaultEase;
    std::function<void()> onUpdate_, onComplete_;
};

class Tweens {
public:
    // Tweens whatever the getter reads to `endValue` over `duration` seconds of game time; the start
    // value is read when the tween first updates.
    static std::shared_ptr<Tween> To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                                     float duration);
    static int ActiveCount();
    static void KillAll();
};

} // namespace engine
