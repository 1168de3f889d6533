/*
 * Drives a tween along one position, fullPosition_, counted in seconds over all loops without the
 * delay. Advance uses up the delay, has StartIfNeeded read the start values, and passes the new
 * position to GotoFull, which derives the loop count and completion, calls Apply, and then runs
 * the callbacks. Goto and Complete enter GotoFull directly, while GotoAsChild is the way in for a
 * tween held by a sequence. A callback may kill the tween or destroy its target, so active_ or the
 * result of Invoke is checked again before work goes on.
 */
#include "engine/anim/Tween.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine {
namespace {

// Callbacks of loops passed in one step: a cap so that a tiny endless loop and a long stall do not
// freeze the frame calling the same callback thousands of times.
constexpr int kMaxStepCallbacksPerMove = 1000;

}  // namespace

// ---- settings

Tween& Tween::SetEase(Ease ease) {
    if (!active_) return *this;
    // Curve and function are cleared because EaseFactor prefers them to ease_. overshoot_ and
    // period_ keep the values of an earlier call.
    ease_ = ease == Ease::Unset ? defaultEase_ : ease;
    easeCurve_.reset();
    easeFunction_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (!active_) return *this;
    SetEase(ease);
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (!active_) return *this;
    easeFunction_ = nullptr;
    // The tween holds its own curve object, so the caller's may go out of scope.
    easeCurve_ = std::make_shared<AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> ease) {
    if (!active_) return *this;
    easeCurve_.reset();
    easeFunction_ = std::move(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!active_) return *this;
    delay_ = seconds > 0 ? seconds : 0;
    // Before the first play, a new delay starts the wait over. Later it only changes delay_, which
    // counts again at a reset that includes the delay.
    if (!playedOnce_) {
        elapsedDelay_ = 0;
        delayComplete_ = delay_ <= 0;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!active_) return *this;
    // A count of 0 becomes 1 and -5 becomes -1, so loops_ is either -1 or at least 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (active_) unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (active_) autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (!active_) return *this;
    // target_ reads as null once the object is destroyed, so this flag is what tells a lost target
    // from none at all. It must be taken before the move below empties `target`.
    hasTarget_ = static_cast<bool>(target);
    target_ = std::move(target);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (active_) id_ = std::move(id);
    return *this;
}

Tween& Tween::SetId(std::int64_t id) {
    if (active_) id_ = id;
    return *this;
}

Tween& Tween::OnStart(TweenCallback c) { if (active_) onStart_ = std::move(c); return *this; }
Tween& Tween::OnPlay(TweenCallback c) { if (active_) onPlay_ = std::move(c); return *this; }
Tween& Tween::OnPause(TweenCallback c) { if (active_) onPause_ = std::move(c); return *this; }
Tween& Tween::OnUpdate(TweenCallback c) { if (active_) onUpdate_ = std::move(c); return *this; }
Tween& Tween::OnStepComplete(TweenCallback c) { if (active_) onStepComplete_ = std::move(c); return *this; }
Tween& Tween::OnComplete(TweenCallback c) { if (active_) onComplete_ = std::move(c); return *this; }
Tween& Tween::OnKill(TweenCallback c) { if (active_) onKill_ = std::move(c); return *this; }
Tween& Tween::OnRewind(TweenCallback c) { if (active_) onRewind_ = std::move(c); return *this; }

// ---- state

bool Tween::SameTarget(const Object* target) const {
    // A null argument does not match a tween without a target.
    if (!hasTarget_ || !target) return false;
    return target_.Get() == target;
}

double Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration_) * loops_;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    return loops_ < 0 ? -1.0f : static_cast<float>(TotalDuration());
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(fullPosition_);
    int loop;
    float time;
    LoopAt(fullPosition_, loop, time);
    return time;
}

void Tween::LoopAt(double full, int& loop, float& time) const {
    // A zero-length tween stays at position 0, so its loop index can come only from the completed
    // count.
    if (duration_ <= 0) {
        loop = std::max(0, completedLoops_ - 1);
        time = 0;
        return;
    }
    // The exact end belongs to the last loop. With duration 2 and 3 loops, position 6 gives loop 2
    // at time 2, where the division below would give loop 3 at time 0.
    if (loops_ >= 0 && full >= TotalDuration()) {
        loop = loops_ - 1;
        time = duration_;
        return;
    }
    // With duration 2, position 5 gives k = 2 and time 1. The index is capped before the cast,
    // since an endless tween could outgrow an int.
    double k = std::floor(full / duration_);
    loop = static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max())));
    time = std::clamp(static_cast<float>(full - k * duration_), 0.0f, duration_);
}

float Tween::DirectedTime(int loop, float time) const {
    // With duration 2, time 0.5 in loop 1 of a Yoyo tween becomes 1.5.
    return loopType_ == LoopType::Yoyo && loop % 2 == 1 ? duration_ - time : time;
}

float Tween::EaseFactor(float time, float duration) const {
    // The negated test also catches NaN. A stretch of no length counts as finished.
    if (!(duration > 0)) return 1;
    float t = std::clamp(time / duration, 0.0f, 1.0f);
    if (easeCurve_) {
        // For keys from time 1 to 3, t = 0.25 samples the curve at 1.5. A curve without keys acts
        // as a linear ease.
        const auto& keys = easeCurve_->Keys();
        if (keys.empty()) return t;
        float first = keys.front().time, last = keys.back().time;
        return easeCurve_->Evaluate(first + t * (last - first));
    }
    if (easeFunction_) return easeFunction_(t);
    return Eases::Evaluate(ease_, t, overshoot_, period_);
}

// ---- callbacks and death

bool Tween::TargetAlive() {
    // Death of the target is noticed here, when a tween is next used, so callers test this before
    // touching the target or running a callback.
    if (hasTarget_ && !target_) {
        KillQuietly();
        return false;
    }
    return active_;
}

bool Tween::Invoke(const TweenCallback& callback) {
    if (!callback) return active_;
    if (!TargetAlive()) return false;
    TweenCallback call = callback;  // the callback may replace itself
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(std::string("tween callback failed: ") + e.what());
        KillQuietly();
        return false;
    } catch (...) {
        Log::Exception("tween callback failed: unknown exception");
        KillQuietly();
        return false;
    }
    // Checked again because the callback itself may have killed the tween or destroyed the target.
    return TargetAlive();
}

void Tween::KillQuietly() {
    if (!active_) return;
    // Cleared before OnKilled, so that a kill coming back from there returns at once.
    active_ = false;
    playing_ = false;
    OnKilled();
}

// ---- moving

void Tween::StartIfNeeded(bool callbacks) {
    // Reading start values and announcing the start are tracked apart: a jump through Goto reads
    // the values silently, and OnStart then waits for the first Advance that gets past the delay.
    if (!startupDone_) {
        startupDone_ = true;
        Startup();
        if (!active_) return;
    }
    if (callbacks && !playedOnce_) {
        playedOnce_ = true;
        if (Invoke(onStart_)) Invoke(onPlay_);
    }
}

void Tween::GotoFull(double to, bool callbacks) {
    if (!active_ || !TargetAlive()) return;
    StartIfNeeded(false);
    if (!active_) return;
    const double previous = fullPosition_;
    const int previousLoops = completedLoops_;
    const bool wasComplete = isComplete_;
    // Negative positions and NaN both become the start.
    if (!(to > 0)) to = 0;
    if (duration_ <= 0) {
        // A zero-length loop is done as soon as the tween moves forward at all.
        if (to > 0) {
            if (loops_ >= 0) {
                completedLoops_ = loops_;
                isComplete_ = true;
            } else {
                // Counts one loop per forward move and stops at the largest int instead of
                // overflowing.
                completedLoops_ = std::min(completedLoops_, std::numeric_limits<int>::max() - 1) + 1;
            }
        } else {
            completedLoops_ = 0;
            isComplete_ = false;
        }
        fullPosition_ = 0;
    } else if (loops_ >= 0 && to >= TotalDuration()) {
        fullPosition_ = TotalDuration();
        completedLoops_ = loops_;
        isComplete_ = true;
    } else {
        fullPosition_ = to;
        // The cap keeps the cast within int range for an endless tween that has run very long.
        completedLoops_ = static_cast<int>(std::min(std::floor(to / duration_), 2147483646.0));
        isComplete_ = false;
    }

    // The value is written before the callbacks run, so they see the new state.
    Apply(previous, previousLoops, callbacks);
    if (!TargetAlive()) return;
    // Cleared ahead of the callbacks, so that one of them can set the tween playing again.
    if (isComplete_) playing_ = false;
    if (!callbacks) return;
    if (!Invoke(onUpdate_)) return;
    // Moving from 0.5 to 3.2 with duration 1 takes the count from 0 to 3 and gives three calls. A
    // move backwards makes this zero or negative, and the loop does not run.
    const int steps = std::min(completedLoops_ - previousLoops, kMaxStepCallbacksPerMove);
    for (int i = 0; i < steps; ++i)
        if (!Invoke(onStepComplete_)) return;
    // wasComplete stops a second OnComplete when a finished tween is moved to its end again. A
    // sequence's child is not killed here, as the sequence may move it back.
    if (isComplete_ && !wasComplete) {
        if (!Invoke(onComplete_)) return;
        if (autoKill_ && !inSequence_) Kill(false);
    }
}

void Tween::GotoAsChild(double time, bool callbacks, bool forward) {
    if (!active_ || !TargetAlive()) return;
    // With delay 0.5, sequence time 2 is child position 1.5.
    double afterDelay = time - delay_;
    if (afterDelay < 0) {
        if (!startupDone_) return;  // still waiting in its delay
        // The sequence has gone back to before the child's start, so a child that had started is
        // put at its start value.
        afterDelay = 0;
    }
    StartIfNeeded(callbacks);
    // A zero-length child reaches its end once the sequence has reached its insertion point.
    if (duration_ <= 0) afterDelay = (time > delay_ || (forward && time >= delay_)) ? 1 : 0;
    GotoFull(afterDelay, callbacks);
}

void Tween::Advance(float dt) {
    if (!active_ || !playing_ || inSequence_ || !TargetAlive()) return;
    // A negative or NaN step counts as no time.
    if (!(dt >= 0)) dt = 0;
    if (!delayComplete_) {
        elapsedDelay_ += dt;
        if (elapsedDelay_ < delay_) return;
        // Time beyond the delay is not lost: with delay 0.5, 0.4 already waited and a step of 0.2,
        // the tween moves on by about 0.1.
        dt = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
        delayComplete_ = true;
    }
    StartIfNeeded(true);
    // OnStart or OnPlay may have paused or killed the tween.
    if (!active_ || !playing_) return;
    if (backwards_) {
        GotoFull(fullPosition_ - dt, true);
        // The loop count is tested too, because a zero-length tween sits at position 0 even when
        // done.
        if (active_ && fullPosition_ <= 0 && completedLoops_ == 0) {
            playing_ = false;
            Invoke(onRewind_);
        }
        return;
    }
    // A zero-length tween completes in its first step, even a step of no time.
    double to = fullPosition_ + dt;
    if (duration_ <= 0) to = 1;
    GotoFull(to, true);
}

// ---- control

void Tween::Pause() {
    if (!active_ || inSequence_ || !playing_) return;
    playing_ = false;
    Invoke(onPause_);
}

void Tween::Play() {
    if (!active_ || inSequence_ || playing_) return;
    if (!backwards_ && isComplete_) return;
    if (backwards_ && fullPosition_ <= 0 && completedLoops_ == 0) return;
    playing_ = true;
    // This reports a resume. The first play is reported by StartIfNeeded, once the delay is over.
    if (playedOnce_ && delayComplete_) Invoke(onPlay_);
}

void Tween::ResetTo(bool includeDelay) {
    const double previous = fullPosition_;
    const int previousLoops = completedLoops_;
    isComplete_ = false;
    completedLoops_ = 0;
    fullPosition_ = 0;
    if (includeDelay) {
        elapsedDelay_ = 0;
        delayComplete_ = delay_ <= 0;
    }
    // Before Startup there are no start values to write back, so the target is left alone.
    if (startupDone_ && TargetAlive()) Apply(previous, previousLoops, false);
}

void Tween::Restart(bool includeDelay) {
    if (!active_ || inSequence_) return;
    const bool moved = fullPosition_ > 0 || isComplete_;
    ResetTo(includeDelay);
    if (!active_) return;
    backwards_ = false;
    if (moved && !Invoke(onRewind_)) return;
    // Play returns early on a playing tween, so the flag is dropped first to let OnPlay run.
    // backwards_ is cleared above for a similar reason: Play refuses a backwards tween at its
    // start.
    playing_ = false;
    Play();
}

void Tween::Rewind(bool includeDelay) {
    if (!active_ || inSequence_) return;
    const bool moved = fullPosition_ > 0 || isComplete_;
    ResetTo(includeDelay);
    if (!active_) return;
    playing_ = false;
    if (moved) Invoke(onRewind_);
}

void Tween::Complete() {
    if (!active_ || inSequence_ || loops_ < 0 || isComplete_) return;
    delayComplete_ = true;
    elapsedDelay_ = delay_;
    // A zero-length tween has a total of 0, which GotoFull takes as the start, so any positive
    // number is passed instead.
    GotoFull(duration_ > 0 ? TotalDuration() : 1, true);
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (inSequence_) {
        Log::Warning("a tween inside a sequence is killed with its sequence, not on its own");
        return;
    }
    if (complete) {
        Complete();
        // With auto-kill on, completing has already killed the tween and run OnKill.
        if (!active_) return;
    }
    active_ = false;
    playing_ = false;
    OnKilled();
    if (onKill_ && (!hasTarget_ || target_)) {
        // Invoke refuses an inactive tween, so the call and its error handling are done here.
        // Moving the callback out keeps it alive while it runs.
        TweenCallback call = std::move(onKill_);
        try {
            call();
        } catch (const std::exception& e) {
            Log::Exception(std::string("tween callback failed: ") + e.what());
        } catch (...) {
            Log::Exception("tween callback failed: unknown exception");
        }
    }
}

void Tween::Goto(float position, bool andPlay) {
    if (!active_ || inSequence_) return;
    delayComplete_ = true;
    elapsedDelay_ = delay_;
    GotoFull(position, true);
    if (!active_) return;
    // Sets the flag directly, so a jump triggers neither OnPlay nor OnPause.
    playing_ = andPlay && !isComplete_;
}

void Tween::PlayBackwards() {
    if (!active_ || inSequence_) return;
    // A tween in motion just turns round, without OnPlay.
    if (!backwards_ && playing_) {
        backwards_ = true;
        return;
    }
    // Set before Play, which picks its end-of-range test by direction. This is how a completed
    // tween can run back.
    backwards_ = true;
    Play();
}

void Tween::PlayForward() {
    if (!active_ || inSequence_) return;
    if (backwards_ && playing_) {
        backwards_ = false;
        return;
    }
    backwards_ = false;
    Play();
}

// ---- Tweener

Tweener::Tweener(float duration) : TweenOf<Tweener>(kDefaultEase) { duration_ = duration > 0 ? duration : 0; }

Tweener& Tweener::SetRelative(bool relative) {
    // Ignored after From, which has already used the flag to work out both ends.
    if (IsActive() && !from_) relative_ = relative;
    return *this;
}

Tweener& Tweener::From(bool relative) {
    // Works once, and only while the tween has not moved.
    if (!IsActive() || from_ || Elapsed() > 0 || !TargetAlive()) return *this;
    from_ = true;
    relative_ = relative;
    MakeFrom(relative);
    return *this;
}

void Tweener::Startup() {
    if (!from_) ReadStart();
}

void Tweener::Apply(double /*previous*/, int /*previousLoops*/, bool /*callbacks*/) {
    if (duration_ <= 0) {
        int done = CompletedLoops();
        float factor = done > 0 ? 1.0f : 0.0f;
        // An even number of Yoyo loops ends where it began, so the factor returns to 0.
        if (done > 0 && loopType_ == LoopType::Yoyo && done % 2 == 0) factor = 0;
        // Three Incremental loops give factor 1 plus 2 increments, three times the change in all.
        ApplyFactor(factor, loopType_ == LoopType::Incremental ? std::max(0, done - 1) : 0);
        return;
    }
    int loop;
    float time;
    LoopAt(fullPosition_, loop, time);
    ApplyTime(DirectedTime(loop, time), duration_, loopType_ == LoopType::Incremental ? loop : 0);
}

} // namespace engine
