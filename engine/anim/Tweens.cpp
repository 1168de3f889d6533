/*
 * Keeps one process-wide list of tweens and steps it in the tween phase. New tweens enter through
 * Register into the list that Running hands out; the bulk operations walk a copy of it through
 * ForEach, while UpdateAll walks the list itself. The operations never take an entry out: a killed
 * tween merely stops being Live, and the end of UpdateAll sweeps it away. Nothing here takes a
 * lock, so concurrent calls need care from the caller.
 */
#include "engine/anim/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace engine {
namespace {

struct TweenState {
    std::vector<std::shared_ptr<Tween>> running;
    // The runtime generation that the list and the hook belong to; a different current value makes
    // Running start over.
    std::uint64_t generation = 0;
};

TweenState& State() {
    static TweenState state;
    return state;
}

// A tween inside a sequence fails this test too, so the operations, the counts and the update pass
// over it and the sweep drops its entry.
bool Live(const std::shared_ptr<Tween>& t) { return t->IsActive() && !t->IsInSequence(); }

}  // namespace

// A reset world starts with no tweens.
std::vector<std::shared_ptr<Tween>>& Tweens::Running() {
    auto& state = State();
    // Checked on every access, so no start-up call is needed. Storing the new generation keeps
    // later accesses from clearing the list again and from adding a second hook, which would run
    // UpdateAll twice a frame.
    if (state.generation != Runtime::Generation()) {
        state.generation = Runtime::Generation();
        state.running.clear();
        Runtime::AddHook(FramePhase::Tweens, &Tweens::UpdateAll);
    }
    return state.running;
}

void Tweens::Register(std::shared_ptr<Tween> tween) {
    if (tween) Running().push_back(std::move(tween));
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    std::shared_ptr<Sequence> sequence(new Sequence());
    Register(sequence);
    return sequence;
}

std::shared_ptr<Tween> Tweens::DelayedCall(float delay, TweenCallback callback, bool unscaledTime) {
    auto call = NewSequence();
    // The sequence holds nothing but the interval, so its step completes, and the callback runs,
    // when the delay has passed.
    call->AppendInterval(delay).OnStepComplete(std::move(callback)).SetUpdate(unscaledTime);
    return call;
}

template <class Fn>
int Tweens::ForEach(Fn&& fn) {
    auto snapshot = Running();  // the operations run callbacks, which may add tweens
    int touched = 0;
    // Live is tested just before each call, as a callback of an earlier tween may have killed this
    // one; the copied shared pointers keep it valid until then.
    for (const auto& t : snapshot)
        if (Live(t) && fn(*t)) ++touched;
    return touched;
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEach([&](Tween& t) {
        if (!t.SameTarget(target)) return false;
        t.Kill(complete);
        return true;
    });
}

int Tweens::Kill(std::string_view id, bool complete) {
    return ForEach([&](Tween& t) {
        // get_if gives null when the id holds another type, so the text "7" does not match the
        // number 7.
        auto* own = std::get_if<std::string>(&t.Id());
        if (!own || *own != id) return false;
        t.Kill(complete);
        return true;
    });
}

int Tweens::Kill(std::int64_t id, bool complete) {
    return ForEach([&](Tween& t) {
        auto* own = std::get_if<std::int64_t>(&t.Id());
        if (!own || *own != id) return false;
        t.Kill(complete);
        return true;
    });
}

int Tweens::Complete(const Object* target) {
    return ForEach([&](Tween& t) {
        // Finished tweens and those with a negative loop count are left alone and not counted.
        if (!t.SameTarget(target) || t.IsComplete() || t.Loops() < 0) return false;
        t.Complete();
        return true;
    });
}

int Tweens::Pause(const Object* target) {
    return ForEach([&](Tween& t) {
        if (!t.SameTarget(target) || !t.IsPlaying()) return false;
        t.Pause();
        return true;
    });
}

int Tweens::Play(const Object* target) {
    return ForEach([&](Tween& t) {
        if (!t.SameTarget(target) || t.IsPlaying()) return false;
        t.Play();
        // Asked again after Play, so a tween that did not start playing is not counted.
        return t.IsPlaying();
    });
}

int Tweens::Restart(const Object* target) {
    return ForEach([&](Tween& t) {
        if (!t.SameTarget(target)) return false;
        t.Restart();
        return true;
    });
}

bool Tweens::IsTweening(const Object* target, bool alsoPaused) {
    if (!target) return false;
    for (const auto& t : Running())
        if (Live(t) && t->SameTarget(target) && (alsoPaused || t->IsPlaying())) return true;
    return false;
}

int Tweens::KillAll(bool complete) {
    return ForEach([&](Tween& t) {
        t.Kill(complete);
        return true;
    });
}

int Tweens::ActiveCount() {
    const auto& running = Running();
    return static_cast<int>(std::count_if(running.begin(), running.end(), Live));
}

int Tweens::PlayingCount() {
    const auto& running = Running();
    return static_cast<int>(
        std::count_if(running.begin(), running.end(), [](const auto& t) { return Live(t) && t->IsPlaying(); }));
}

void Tweens::UpdateAll() {
    auto& running = Running();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // By index over the tweens there were when the phase began: callbacks may add tweens (they
    // move from the next frame) and the list may grow under us.
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback that registers a tween may reallocate the list, and
        // the copy keeps this tween alive through its own step.
        std::shared_ptr<Tween> tween = running[i];
        if (!Live(tween)) continue;
        try {
            tween->Advance(tween->IsUnscaled() ? unscaled : scaled);
        } catch (const std::exception& e) {
            // The failure stays with this tween: it is logged and the loop goes on, so the others
            // still move this frame.
            Log::Exception(std::string("tween failed: ") + e.what());
            tween->KillQuietly();
        } catch (...) {
            Log::Exception("tween failed: unknown exception");
            tween->KillQuietly();
        }
    }
    // Erasing only after the loop keeps the indices steady. With 3 entries, of which one is killed
    // and a callback adds another, the loop still ends at 3 and the sweep leaves 3 of the 4.
    std::erase_if(running, [](const auto& t) { return !Live(t); });
}

} // namespace engine
