#pragma once
// One running animation of the tween system: a value tween (Tweener) or a Sequence of them. Timing,
// loops, delay, callbacks and control live here; the frame's tween phase moves it on. Handles are
// shared_ptr: a killed tween is inert (every control and setting is ignored), so a caller may keep
// one as long as it likes. A tween with a target (SetTarget) stops, without calling anything, once
// that target is destroyed: no callback ever runs into a dead scene object.
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class Sequence;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop goes on from where the last one ended
};

using TweenCallback = std::function<void()>;
using TweenId = std::variant<std::monostate, std::int64_t, std::string>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The package's default ease for value tweens; sequences default to Linear.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    // ---- settings (chainable; ignored once the tween is killed)
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // Progress 0..1 is mapped onto the curve's own time span (first to last key).
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetEase(std::function<float(float)> ease);
    // Seconds before the tween starts; its start value is read when the delay is over.
    Tween& SetDelay(float seconds);
    // -1 loops for ever. Inside a sequence, endless loops count as one.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: moved by unscaled time, so it runs on while the game's time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // Default true: the tween is killed when it completes. False keeps it for Restart, Goto, ...
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(Ref<Object> target);
    template <class T>
    Tween& SetTarget(T* target) { return SetTarget(target ? Ref<Object>(static_cast<Object*>(target)) : Ref<Object>()); }
    Tween& SetId(std::string id);
    Tween& SetId(std::int64_t id);
    Tween& SetId(const char* id) { return SetId(std::string(id)); }
    Tween& SetId(int id) { return SetId(static_cast<std::int64_t>(id)); }

    // ---- callbacks (one of each; a later call replaces the earlier)
    Tween& OnStart(TweenCallback callback);         // once, when it first plays (after the delay)
    Tween& OnPlay(TweenCallback callback);          // when it first plays, and on every resume
    Tween& OnPause(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);        // after every step that moved it
    Tween& OnStepComplete(TweenCallback callback);  // each completed loop, the last included
    Tween& OnComplete(TweenCallback callback);      // once all loops are done
    Tween& OnKill(TweenCallback callback);
    Tween& OnRewind(TweenCallback callback);

    // ---- control (a tween inside a sequence is controlled by its sequence: these do nothing on it)
    void Pause();
    void Play();
    void TogglePause() { IsPlaying() ? Pause() : Play(); }
    // Back to the start (and the delay again when asked) and playing.
    void Restart(bool includeDelay = true);
    // Back to the start, paused.
    void Rewind(bool includeDelay = true);
    // To the end, with the completion callbacks; nothing for endless loops.
    void Complete();
    // Stops the tween for good; with `complete` it first completes.
    void Kill(bool complete = false);
    // Jumps to `position` seconds (loops included, delay skipped); plays on when `andPlay`.
    void Goto(float position, bool andPlay = false);
    void PlayBackwards();
    void PlayForward();

    // ---- state
    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return isComplete_; }
    bool IsBackwards() const { return backwards_; }
    bool IsInSequence() const { return inSequence_; }
    // One loop, or all of them (-1 for endless loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    float Delay() const { return delay_; }
    float ElapsedDelay() const { return elapsedDelay_; }
    bool IsUnscaled() const { return unscaled_; }
    const TweenId& Id() const { return id_; }
    // The live target, or null (also null once it is destroyed).
    Object* Target() const { return target_.Get(); }
    bool HasTarget() const { return hasTarget_; }
    bool SameTarget(const Object* target) const;
    Ease GetEase() const { return ease_; }

    // Moves the tween on by `dt` seconds of its own clock (the tween system passes scaled or
    // unscaled frame time); nothing for a paused, killed or sequenced tween.
    void Advance(float dt);

protected:
    explicit Tween(Ease defaultEase) : defaultEase_(defaultEase), ease_(defaultEase) {}

    // Reads start values; runs once, when the tween first reaches its start.
    virtual void Startup() {}
    // Applies the state at fullPosition_ after a move from `previous` (then `previousLoops` loops
    // done); callbacks of children only when `callbacks` is set.
    virtual void Apply(double previous, int previousLoops, bool callbacks) = 0;
    // Called when the tween is killed, so a sequence can kill its children.
    virtual void OnKilled() {}

    // The ease factor for `time` seconds into a loop of `duration` seconds.
    float EaseFactor(float time, float duration) const;
    // Plain Linear ease: time maps onto itself (sequences then skip the rounding of the mapping).
    bool IsLinearEase() const { return !easeCurve_ && !easeFunction_ && (ease_ == Ease::Linear || ease_ == Ease::Unset); }
    // The loop index and the time within it at a full position (the end of the last loop at the end).
    void LoopAt(double full, int& loop, float& time) const;
    // The loop-relative time that a Yoyo loop plays backwards turned forwards.
    float DirectedTime(int loop, float time) const;
    bool Dead() const { return !active_; }
    // Runs a callback; a throw is logged and kills this tween. False when the tween died on the way.
    bool Invoke(const TweenCallback& callback);
    // Ends the tween without any callback (its target died).
    void KillQuietly();
    // True while the target (if any) lives; kills the tween quietly otherwise.
    bool TargetAlive();

    float duration_ = 0;
    double fullPosition_ = 0;  // seconds along all loops, delay excluded
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;

private:
    friend class Sequence;
    friend class Tweens;

    void StartIfNeeded(bool callbacks);
    void GotoFull(double to, bool callbacks);
    // As a child of a sequence: `time` seconds after the child's insertion point (its delay included).
    void GotoAsChild(double time, bool callbacks, bool forward);
    double TotalDuration() const;  // all loops; infinity for endless loops
    void ResetTo(bool includeDelay);

    Ease defaultEase_;
    Ease ease_;
    float overshoot_ = Eases::kDefaultOvershoot;
    float period_ = 0;
    std::shared_ptr<AnimationCurve> easeCurve_;
    std::function<float(float)> easeFunction_;
    float delay_ = 0, elapsedDelay_ = 0;
    bool delayComplete_ = true;
    int completedLoops_ = 0;
    bool active_ = true, playing_ = true, isComplete_ = false, backwards_ = false;
    bool startupDone_ = false, playedOnce_ = false, autoKill_ = true, unscaled_ = false;
    bool inSequence_ = false;
    bool hasTarget_ = false;
    Ref<Object> target_;
    TweenId id_;
    TweenCallback onStart_, onPlay_, onPause_, onUpdate_, onStepComplete_, onComplete_, onKill_, onRewind_;
};

// The settings and callbacks again, returning the concrete kind so that chains keep it:
// `seq->SetLoops(2).Append(...)`, `tween->SetEase(...).From()`.
template <class D>
class TweenOf : public Tween {
public:
    D& SetEase(Ease e) { Tween::SetEase(e); return Self(); }
    D& SetEase(Ease e, float overshootOrAmplitude, float period = 0) { Tween::SetEase(e, overshootOrAmplitude, period); return Self(); }
    D& SetEase(const AnimationCurve& curve) { Tween::SetEase(curve); return Self(); }
    D& SetEase(std::function<float(float)> f) { Tween::SetEase(std::move(f)); return Self(); }
    D& SetDelay(float seconds) { Tween::SetDelay(seconds); return Self(); }
    D& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return Self(); }
    D& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return Self(); }
    D& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return Self(); }
    D& SetTarget(Ref<Object> target) { Tween::SetTarget(std::move(target)); return Self(); }
    template <class T>
    D& SetTarget(T* target) { Tween::SetTarget(target); return Self(); }
    D& SetId(std::string id) { Tween::SetId(std::move(id)); return Self(); }
    D& SetId(std::int64_t id) { Tween::SetId(id); return Self(); }
    D& SetId(const char* id) { Tween::SetId(id); return Self(); }
    D& SetId(int id) { Tween::SetId(id); return Self(); }
    D& OnStart(TweenCallback c) { Tween::OnStart(std::move(c)); return Self(); }
    D& OnPlay(TweenCallback c) { Tween::OnPlay(std::move(c)); return Self(); }
    D& OnPause(TweenCallback c) { Tween::OnPause(std::move(c)); return Self(); }
    D& OnUpdate(TweenCallback c) { Tween::OnUpdate(std::move(c)); return Self(); }
    D& OnStepComplete(TweenCallback c) { Tween::OnStepComplete(std::move(c)); return Self(); }
    D& OnComplete(TweenCallback c) { Tween::OnComplete(std::move(c)); return Self(); }
    D& OnKill(TweenCallback c) { Tween::OnKill(std::move(c)); return Self(); }
    D& OnRewind(TweenCallback c) { Tween::OnRewind(std::move(c)); return Self(); }

protected:
    using Tween::Tween;

private:
    D& Self() { return static_cast<D&>(*this); }
};

// A tween of one value from a start to an end over a duration, eased. The start value is read when
// the tween starts (after its delay) unless From set it.
class Tweener : public TweenOf<Tweener> {
public:
    // The end value is an offset from the start value.
    Tweener& SetRelative(bool relative = true);
    // Runs from the given value to the present one instead: the target jumps to the given value now.
    // With `relative` the given value is an offset from the present one. Call it before the start.
    Tweener& From(bool relative = false);

protected:
    Tweener(float duration);
    // Start and end values, honouring relative_ (From has already set them when from_).
    virtual void ReadStart() = 0;
    // Takes the present value as the end, the given one as the start, and applies the start.
    virtual void MakeFrom(bool relative) = 0;
    // Writes the value for ease factor `factor` in loop `increments` of an Incremental tween (0 else).
    virtual void ApplyFactor(float factor, int increments) = 0;
    // Writes the value `time` seconds into a loop of `duration`; path tweens override it.
    virtual void ApplyTime(float time, float duration, int increments) { ApplyFactor(EaseFactor(time, duration), increments); }

    bool relative_ = false;
    bool from_ = false;

private:
    void Startup() final;
    void Apply(double previous, int previousLoops, bool callbacks) final;
};

} // namespace engine
