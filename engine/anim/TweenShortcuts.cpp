/*
 * Builds tweens that move, scale, turn, punch and shake a Transform. Moves and scales pair a
 * getter with a setter and go through Make to detail::ComponentTween, while rotations, and the
 * punches and shakes, use the two Tweener classes defined here. Those classes take their start
 * from the transform when the tween starts, then write start plus change as the base class hands
 * them a factor or a time. Their factories set the transform as target before registering the
 * tween with Tweens.
 */
#include "engine/anim/TweenShortcuts.h"

#include "engine/anim/detail/ComponentTween.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A null transform ends up here from Make, Path and Rotation, with the name of the shortcut that
// was called in the message.
std::shared_ptr<Tweener> Inert(const char* what) { return detail::InertTween(std::string(what) + ": no transform to tween"); }

// A value tween of the transform read and written through `get` and `set`.
template <class T, class Get, class Set>
std::shared_ptr<Tweener> Make(Transform* transform, const char* what, T end, float duration, Get get, Set set) {
    return transform ? detail::ComponentTween(transform, end, duration, get, set) : Inert(what);
}

// One axis of a vector property.
template <class Get, class Set>
std::shared_ptr<Tweener> Axis(Transform* transform, const char* what, int axis, float end, float duration, Get get,
                              Set set) {
    return Make(
        transform, what, end, duration,
        [get, axis](Transform* t) {
            Vector3 v = get(t);
            return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
        },
        [get, set, axis](Transform* t, float value) {
            // The whole vector is read afresh at each write and one component replaced, so an X
            // tween and a Y tween can run on the same transform without undoing each other.
            Vector3 v = get(t);
            (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
            set(t, v);
        });
}

// Getter and setter of a pair must use the same space, since the value read at the start is the
// base for what is written.
const auto kWorldPos = [](Transform* t) { return t->Position(); };
const auto kSetWorldPos = [](Transform* t, Vector3 v) { t->SetPosition(v); };
const auto kLocalPos = [](Transform* t) { return t->LocalPosition(); };
const auto kSetLocalPos = [](Transform* t, Vector3 v) { t->SetLocalPosition(v); };
const auto kScale = [](Transform* t) { return t->LocalScale(); };
const auto kSetScale = [](Transform* t, Vector3 v) { t->SetLocalScale(v); };
// Used by the rotation punches and shakes, which add their offsets to Euler angles.
const auto kLocalEuler = [](Transform* t) { return t->LocalEulerAngles(); };
const auto kSetLocalEuler = [](Transform* t, Vector3 v) { t->SetLocalEulerAngles(v); };

// The angle from `from` to `to` the short way round, in -180..180.
float ShortestDelta(float from, float to) {
    // From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340, which
    // becomes -20. fmod keeps the sign, so both corrections are needed. Exactly 180 either way is
    // left as it is.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Keeps the start both as a quaternion and as Euler angles. Fast and FastBeyond360 add a share of
// change_ to the angles, while the two AxisAdd modes combine the start quaternion with a turn
// built from that share.
class RotationTweener : public Tweener {
public:
    RotationTweener(Transform* transform, bool local, Vector3 end, float duration, RotateMode mode)
        : Tweener(duration), transform_(transform), local_(local), input_(end), mode_(mode) {}

protected:
    void ReadStart() override {
        Transform* t = transform_.Get();
        if (!t) return;
        startRotation_ = local_ ? t->LocalRotation() : t->Rotation();
        startEuler_ = startRotation_.EulerAngles();
        // The two ends matter to the Euler modes; for the AxisAdd modes Aim takes input_ as the
        // amount to turn.
        Aim(startEuler_, relative_ ? startEuler_ + input_ : input_, relative_);
    }
    // The roles swap: input_ gives the start and the present rotation becomes the end.
    void MakeFrom(bool relative) override {
        Transform* t = transform_.Get();
        if (!t) return;
        Quaternion present = local_ ? t->LocalRotation() : t->Rotation();
        Vector3 presentEuler = present.EulerAngles();
        Vector3 from = relative ? presentEuler + input_ : input_;
        // A From rotation always runs through Euler angles, whatever the mode, so that it lands on
        // the present rotation.
        if (mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd) mode_ = RotateMode::FastBeyond360;
        startRotation_ = Quaternion::Euler(from);
        startEuler_ = from;
        // Passed as not relative even for a relative From, because the offset is already in `from`
        // and the change must be the way back to the present angles.
        Aim(from, presentEuler, false);
        // Shows the start rotation at once, without waiting for the first step.
        Write(startRotation_);
    }
    void ApplyFactor(float factor, int increments) override {
        // Halfway through loop 2 of an Incremental tween with a linear ease, this is 2.5 times the
        // change.
        Vector3 amount = change_ * (factor + static_cast<float>(increments));
        switch (mode_) {
            case RotateMode::Fast:
            case RotateMode::FastBeyond360: Write(Quaternion::Euler(startEuler_ + amount)); break;
            // The added turn is the left factor here and the right one below. Quaternion products
            // depend on order, so swapping them would turn about other axes.
            case RotateMode::WorldAxisAdd: Write(Quaternion::Euler(amount) * startRotation_); break;
            case RotateMode::LocalAxisAdd: Write(startRotation_ * Quaternion::Euler(amount)); break;
        }
    }

private:
    void Aim(Vector3 from, Vector3 to, bool relative) {
        switch (mode_) {
            case RotateMode::Fast:
                // A relative turn is taken as given, so an offset of 270 turns by 270 and is not
                // shortened to -90.
                change_ = relative ? input_
                                   : Vector3{ShortestDelta(from.x, to.x), ShortestDelta(from.y, to.y),
                                             ShortestDelta(from.z, to.z)};
                break;
            // Whole turns are kept: from 0 to 720 changes by 720, where Fast would not move at
            // all.
            case RotateMode::FastBeyond360: change_ = to - from; break;
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd: change_ = input_; break;
        }
    }
    void Write(Quaternion q) {
        Transform* t = transform_.Get();
        // The transform can be gone by the time of a write, which is then skipped.
        if (!t) return;
        local_ ? t->SetLocalRotation(q) : t->SetRotation(q);
    }

    Ref<Transform> transform_;
    bool local_;
    Vector3 input_;
    RotateMode mode_;
    Quaternion startRotation_;
    Vector3 startEuler_, change_;
};

// A walk through offsets from the start value, one equal slice of time per offset, eased within
// each slice; the last offset is zero, so the walk ends where it began.
class OffsetPathTweener : public Tweener {
public:
    using Get = std::function<Vector3(Transform*)>;
    using Set = std::function<void(Transform*, Vector3)>;

    OffsetPathTweener(Transform* transform, std::vector<Vector3> offsets, float duration, Get get, Set set)
        : Tweener(duration), transform_(transform), offsets_(std::move(offsets)), get_(std::move(get)),
          set_(std::move(set)) {}

protected:
    void ReadStart() override {
        // The base is read at the start of the tween, so movement during the delay is taken into
        // account.
        if (Transform* t = transform_.Get()) base_ = get_(t);
    }
    void MakeFrom(bool) override {}  // a walk about the present value has no From
    // The base class comes here for a zero-length tween. Time and slice are then 0, the last
    // offset is picked, and the transform ends on its base value.
    void ApplyFactor(float factor, int) override { ApplyTime(factor * duration_, duration_, 0); }
    // The increment count is ignored: the walk ends at its base, so an Incremental loop has
    // nothing to add.
    void ApplyTime(float time, float duration, int) override {
        Transform* t = transform_.Get();
        if (!t || offsets_.empty()) return;
        const int n = static_cast<int>(offsets_.size());
        const float slice = duration / static_cast<float>(n);
        // With duration 1 and 4 offsets a slice is 0.25, so time 0.6 falls in slice 2, about 0.1
        // into it, on the way from offset 1 to offset 2.
        int index = slice > 0 ? static_cast<int>(time / slice) : n - 1;
        // At the very end time / slice reaches n, one past the last offset.
        index = std::clamp(index, 0, n - 1);
        const float within = time - slice * static_cast<float>(index);
        // Offsets are measured from the base, not from one another, so the first slice sets out
        // from zero.
        const Vector3 from = index == 0 ? Vector3::zero() : offsets_[index - 1];
        const Vector3 to = offsets_[index];
        set_(t, base_ + from + (to - from) * EaseFactor(within, slice));
    }

private:
    Ref<Transform> transform_;
    std::vector<Vector3> offsets_;
    Get get_;
    Set set_;
    Vector3 base_;
};

// `vibrato` counts offsets per second: 10 over 0.5 seconds gives 5. At least 2 are needed, as the
// callers divide by n - 1 and use the last place for the closing zero. The upper limit bounds the
// size of the list.
int Swings(float duration, int vibrato) {
    float count = std::round(static_cast<float>(std::max(vibrato, 1)) * std::max(duration, 0.0f));
    return std::clamp(static_cast<int>(count), 2, 1000);
}

std::vector<Vector3> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
    // At 0 the backward swings stop at the base, and at 1 they go as far as their decay allows.
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int n = Swings(duration, vibrato);
    std::vector<Vector3> offsets;
    offsets.reserve(n);
    for (int i = 0; i < n - 1; ++i) {
        float decay = 1 - static_cast<float>(i) / static_cast<float>(n - 1);
        // With 5 offsets and elasticity 0.5 the punch is scaled by 1, -0.375, 0.5, -0.125, and
        // then the closing zero.
        offsets.push_back(punch * (decay * (i % 2 == 0 ? 1.0f : -elasticity)));
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

std::vector<Vector3> ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut) {
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    const int n = Swings(duration, vibrato);
    std::vector<Vector3> offsets;
    offsets.reserve(n);
    // The first direction is random, so two shakes with equal settings can differ.
    float angle = Random::Range(0.0f, 360.0f);
    for (int i = 0; i < n - 1; ++i) {
        // With fading and 5 offsets the strength runs 1, 0.75, 0.5, 0.25, then zero. Without it
        // the shake keeps full strength until the last slice brings it back.
        float decay = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        // Each step heads to the opposite side, give or take `randomness` degrees. At 0 the shake
        // goes back and forth along one line; at 180 any direction can follow.
        if (i > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
        const float rad = angle * Mathf::Deg2Rad;
        // x and z share the cosine, so they swing together while y follows the sine.
        offsets.push_back(Vector3{std::cos(rad) * strength.x, std::sin(rad) * strength.y, std::cos(rad) * strength.z} *
                          decay);
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

std::shared_ptr<Tweener> Path(Transform* transform, const char* what, std::vector<Vector3> offsets, float duration,
                              OffsetPathTweener::Get get, OffsetPathTweener::Set set) {
    if (!transform) return Inert(what);
    auto tween = std::make_shared<OffsetPathTweener>(transform, std::move(offsets), duration, std::move(get),
                                                     std::move(set));
    // With the transform as target, the tween ends quietly once that transform is destroyed.
    tween->SetTarget(transform);
    Tweens::Register(tween);
    return tween;
}

std::shared_ptr<Tweener> Rotation(Transform* transform, const char* what, bool local, Vector3 end, float duration,
                                  RotateMode mode) {
    if (!transform) return Inert(what);
    auto tween = std::make_shared<RotationTweener>(transform, local, end, duration, mode);
    // Set before Register, so the tween already has its target when Tweens receives it.
    tween->SetTarget(transform);
    Tweens::Register(tween);
    return tween;
}

}  // namespace

std::shared_ptr<Tweener> TweenMove(Transform* t, Vector3 end, float d) {
    return Make(t, "TweenMove", end, d, kWorldPos, kSetWorldPos);
}
std::shared_ptr<Tweener> TweenMoveX(Transform* t, float end, float d) { return Axis(t, "TweenMoveX", 0, end, d, kWorldPos, kSetWorldPos); }
std::shared_ptr<Tweener> TweenMoveY(Transform* t, float end, float d) { return Axis(t, "TweenMoveY", 1, end, d, kWorldPos, kSetWorldPos); }
std::shared_ptr<Tweener> TweenMoveZ(Transform* t, float end, float d) { return Axis(t, "TweenMoveZ", 2, end, d, kWorldPos, kSetWorldPos); }
std::shared_ptr<Tweener> TweenLocalMove(Transform* t, Vector3 end, float d) {
    return Make(t, "TweenLocalMove", end, d, kLocalPos, kSetLocalPos);
}
std::shared_ptr<Tweener> TweenLocalMoveX(Transform* t, float end, float d) { return Axis(t, "TweenLocalMoveX", 0, end, d, kLocalPos, kSetLocalPos); }
std::shared_ptr<Tweener> TweenLocalMoveY(Transform* t, float end, float d) { return Axis(t, "TweenLocalMoveY", 1, end, d, kLocalPos, kSetLocalPos); }
std::shared_ptr<Tweener> TweenLocalMoveZ(Transform* t, float end, float d) { return Axis(t, "TweenLocalMoveZ", 2, end, d, kLocalPos, kSetLocalPos); }

std::shared_ptr<Tweener> TweenScale(Transform* t, Vector3 end, float d) { return Make(t, "TweenScale", end, d, kScale, kSetScale); }
// One number scales all three axes to the same end value.
std::shared_ptr<Tweener> TweenScale(Transform* t, float end, float d) { return TweenScale(t, Vector3{end, end, end}, d); }
std::shared_ptr<Tweener> TweenScaleX(Transform* t, float end, float d) { return Axis(t, "TweenScaleX", 0, end, d, kScale, kSetScale); }
std::shared_ptr<Tweener> TweenScaleY(Transform* t, float end, float d) { return Axis(t, "TweenScaleY", 1, end, d, kScale, kSetScale); }
std::shared_ptr<Tweener> TweenScaleZ(Transform* t, float end, float d) { return Axis(t, "TweenScaleZ", 2, end, d, kScale, kSetScale); }

std::shared_ptr<Tweener> TweenRotate(Transform* t, Vector3 end, float d, RotateMode mode) {
    // The false selects world rotation for both reading and writing; TweenLocalRotate passes true.
    return Rotation(t, "TweenRotate", false, end, d, mode);
}
std::shared_ptr<Tweener> TweenLocalRotate(Transform* t, Vector3 end, float d, RotateMode mode) {
    return Rotation(t, "TweenLocalRotate", true, end, d, mode);
}

std::shared_ptr<Tweener> TweenPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    // The duration is used twice, for the number of swings and for the length of the tween, so a
    // longer punch swings more often at the same pace.
    return Path(t, "TweenPunchPosition", PunchOffsets(punch, d, vibrato, elasticity), d, kLocalPos, kSetLocalPos);
}
std::shared_ptr<Tweener> TweenPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Path(t, "TweenPunchScale", PunchOffsets(punch, d, vibrato, elasticity), d, kScale, kSetScale);
}
std::shared_ptr<Tweener> TweenPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    // Does not use RotationTweener: the swings are added straight to the local Euler angles, with
    // `punch` in degrees per axis.
    return Path(t, "TweenPunchRotation", PunchOffsets(punch, d, vibrato, elasticity), d, kLocalEuler, kSetLocalEuler);
}

std::shared_ptr<Tweener> TweenShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                                            bool fadeOut) {
    // The random offsets are drawn now, not at the start of the tween, so loops and restarts
    // repeat the same shake. They are drawn even for a null transform, because Path checks it
    // afterwards.
    return Path(t, "TweenShakePosition", ShakeOffsets(strength, d, vibrato, randomness, fadeOut), d, kLocalPos,
                kSetLocalPos);
}
std::shared_ptr<Tweener> TweenShakePosition(Transform* t, float d, float strength, int vibrato, float randomness,
                                            bool fadeOut) {
    // One strength shakes x and y but leaves z still.
    return TweenShakePosition(t, d, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
std::shared_ptr<Tweener> TweenShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                                         bool fadeOut) {
    // The offsets are added to the scale, not multiplied with it, so a strength of 0.5 takes a
    // scale of 1 to between 0.5 and 1.5 at the offset points.
    return Path(t, "TweenShakeScale", ShakeOffsets(strength, d, vibrato, randomness, fadeOut), d, kScale, kSetScale);
}
std::shared_ptr<Tweener> TweenShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness,
                                            bool fadeOut) {
    // `strength` is in degrees per axis, added to the local Euler angles found at the start.
    return Path(t, "TweenShakeRotation", ShakeOffsets(strength, d, vibrato, randomness, fadeOut), d, kLocalEuler,
                kSetLocalEuler);
}

} // namespace engine
