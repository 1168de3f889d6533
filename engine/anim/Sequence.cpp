/*
 * Builds a timeline of tweens and callbacks sorted by start time, then moves it as a whole
 * whenever the sequence's own position changes. The adding methods go through CanChange or CanAdd
 * and end in AddItem, Shift or a longer duration_, so the list is fixed before play begins. During
 * play, Apply splits the old and new positions into loops, LocalTime turns each into a point on
 * the timeline, and Traverse moves the children there and runs the callbacks passed. Each item
 * remembers where its tween was last put, which lets Traverse leave settled tweens alone.
 */
#include "engine/anim/Sequence.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {
namespace {

// Whole loops that a single step may replay in full; loops beyond are skipped (each loop starts
// from the same reset state, so only their callbacks are lost, after a stall).
constexpr int kMaxReplayedLoops = 3;

}  // namespace

Sequence::Sequence() : TweenOf<Sequence>(Ease::Linear) {}

bool Sequence::CanChange() {
    if (!IsActive()) return false;
    if (Elapsed() > 0 || begun_ || IsInSequence()) {
        Log::Warning("a sequence takes new items only before it starts and before it is nested");
        return false;
    }
    return true;
}

bool Sequence::CanAdd(const std::shared_ptr<Tween>& tween) {
    if (!CanChange()) return false;
    if (!tween || !tween->IsActive() || tween->IsInSequence() || tween.get() == this) {
        Log::Warning("a sequence takes only a live tween that is in no other sequence");
        return false;
    }
    return true;
}

// Keeps items_ sorted by start, which Traverse relies on to stop early. With starts 0, 1, 1, a new
// item at 1 goes to index 3, or to index 1 when beforeEqual is set, so prepended items come first
// among equals.
void Sequence::AddItem(Item item, bool beforeEqual) {
    auto at = beforeEqual ? std::lower_bound(items_.begin(), items_.end(), item.start,
                                             [](const Item& i, double s) { return i.start < s; })
                          : std::upper_bound(items_.begin(), items_.end(), item.start,
                                             [](double s, const Item& i) { return s < i.start; });
    const double end = item.start + item.length;
    items_.insert(at, std::move(item));
    // The duration only grows here: an item from 1 to 3 leaves a duration of 5 as it is.
    duration_ = std::max(duration_, static_cast<float>(end));
}

// Moving every start by the same amount keeps the order, so no sorting is needed. The duration
// grows too, which preserves any interval at the end.
void Sequence::Shift(double by) {
    for (auto& item : items_) item.start += by;
    lastInsert_ += by;
    duration_ += static_cast<float>(by);
}

namespace {

double ChildLength(Tween& tween) {
    if (tween.Loops() < 0) {
        Log::Warning("a tween with endless loops plays one loop inside a sequence");
        tween.SetLoops(1, LoopType::Restart);
    }
    // With a delay of 0.5, a Duration(false) of 2 and 3 loops, the length is 6.5. A negative loop
    // count would make it meaningless, hence the change to one loop above.
    return static_cast<double>(tween.Delay()) + static_cast<double>(tween.Duration(false)) * tween.Loops();
}

}  // namespace

Sequence& Sequence::Insert(float atPosition, const std::shared_ptr<Tween>& tween) {
    if (!CanAdd(tween)) return *this;
    Item item;
    item.start = atPosition > 0 ? atPosition : 0;
    item.length = ChildLength(*tween);
    item.tween = tween;
    // From here on CanAdd refuses this tween, so it cannot be placed twice.
    tween->inSequence_ = true;
    lastInsert_ = item.start;
    AddItem(std::move(item), false);
    return *this;
}

// The duration includes trailing intervals and callbacks, so the tween starts after those as well.
Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) { return Insert(duration_, tween); }

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    return Insert(static_cast<float>(lastInsert_), tween);
}

Sequence& Sequence::Prepend(const std::shared_ptr<Tween>& tween) {
    if (!CanAdd(tween)) return *this;
    const double length = ChildLength(*tween);
    // Room is made first, so that the new item can take time 0. Prepending a length of 2 to starts
    // 0 and 3 gives 0, 2 and 5.
    Shift(length);
    Item item;
    item.length = length;
    item.tween = tween;
    tween->inSequence_ = true;
    lastInsert_ = 0;
    AddItem(std::move(item), true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // An interval has no item of its own; the longer duration alone moves later appends.
    if (CanChange() && seconds > 0) duration_ += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanChange() && seconds > 0) Shift(seconds);
    return *this;
}

// A callback has length 0 and leaves lastInsert_ alone, so a following Join still pairs with the
// last tween. One placed past the end lengthens the sequence.
Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (!CanChange() || !callback) return *this;
    Item item;
    item.start = atPosition > 0 ? atPosition : 0;
    item.callback = std::move(callback);
    AddItem(std::move(item), false);
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) { return InsertCallback(duration_, std::move(callback)); }

Sequence& Sequence::PrependCallback(TweenCallback callback) {
    if (!CanChange() || !callback) return *this;
    Item item;
    item.callback = std::move(callback);
    AddItem(std::move(item), true);
    return *this;
}

void Sequence::OnKilled() {
    for (auto& item : items_)
        if (item.tween) item.tween->KillQuietly();
}

double Sequence::LocalTime(int loop, float time) const {
    const float d = duration_;
    if (IsLinearEase()) return DirectedTime(loop, time);
    // An ease may overshoot, and the clamp keeps the result on the timeline: a factor of 1.1 over
    // 4 seconds gives 4, not 4.4.
    return std::clamp(static_cast<double>(d) * EaseFactor(DirectedTime(loop, time), d), 0.0, static_cast<double>(d));
}

// A target at or after the start walks the items in order; an earlier one walks them in reverse,
// so that children are undone last to first. IsActive is tested for each item because a callback
// may kill the sequence.
void Sequence::Traverse(double from, double to, bool callbacks, bool includeStart) {
    if (to >= from) {
        for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
            Item& item = items_[i];
            if (item.start > to) break;  // sorted: nothing after it is reached either
            if (item.callback) {
                // The start is excluded and the end included, so steps 0 to 1 and 1 to 2 run a
                // callback at 1 once. includeStart admits one lying exactly at the start.
                bool passed = item.start > from || (includeStart && item.start >= from);
                if (callbacks && passed && !Invoke(item.callback)) return;
                continue;
            }
            if (!item.tween->IsActive()) continue;
            const double at = std::min(to - item.start, item.length);
            // A finished tween stays at its length and is not applied again. The applied flag is
            // needed because last is 0 before the tween has ever been reached.
            if (item.applied && at == item.last) continue;
            item.applied = true;
            item.last = at;
            item.tween->GotoAsChild(at, callbacks, true);
        }
        return;
    }
    for (size_t i = items_.size(); i-- > 0 && IsActive();) {
        Item& item = items_[i];
        // Going back runs no callbacks, and a tween that was never reached has nothing to undo.
        if (item.callback || !item.applied || !item.tween->IsActive()) continue;
        const double at = std::clamp(to - item.start, 0.0, item.length);
        if (at == item.last) continue;
        item.last = at;
        item.tween->GotoAsChild(at, callbacks, false);
    }
}

void Sequence::Apply(double previous, int previousLoops, bool callbacks) {
    const float d = duration_;
    if (d <= 0) {
        // Everything sits at time 0: each completed loop passes all of it once.
        const int passes = std::min(CompletedLoops() - previousLoops, kMaxReplayedLoops);
        for (int i = 0; i < passes && IsActive(); ++i) {
            // The target of -1 selects the backward walk, and the clamp there puts each child at
            // its own time 0.
            if (begun_) Traverse(0, -1, false, false);
            Traverse(0, 0, callbacks, true);
            begun_ = true;
        }
        if (CompletedLoops() == 0 && previousLoops > 0) Traverse(0, -1, false, false);
        return;
    }

    int fromLoop, toLoop;
    float fromTime, toTime;
    LoopAt(previous, fromLoop, fromTime);
    LoopAt(fullPosition_, toLoop, toTime);
    // Read before begun_ is set, so callbacks at the very start run on the first step and not on
    // later ones.
    const bool start = !begun_;
    begun_ = true;

    if (fullPosition_ >= previous) {
        if (fromLoop == toLoop) {
            Traverse(LocalTime(fromLoop, fromTime), LocalTime(toLoop, toTime), callbacks, start);
            return;
        }
        Traverse(LocalTime(fromLoop, fromTime), LocalTime(fromLoop, d), callbacks, start);
        for (int loop = fromLoop + 1; loop <= toLoop && IsActive(); ++loop) {
            // From loop 0 to loop 10, the rest of loop 0 is played, then loops 8, 9 and 10.
            if (toLoop - loop >= kMaxReplayedLoops) loop = toLoop - kMaxReplayedLoops + 1;
            const double end = LocalTime(loop - 1, d), begin = LocalTime(loop, 0);
            // A Restart loop goes back to the start quietly and then passes its start again; a Yoyo
            // loop turns round where the last one ended, whose callbacks have already run.
            const bool jump = begin != end;
            if (jump) Traverse(end, begin, false, false);
            Traverse(begin, loop == toLoop ? LocalTime(toLoop, toTime) : LocalTime(loop, d), callbacks, jump);
        }
        return;
    }

    if (fromLoop == toLoop) {
        Traverse(LocalTime(fromLoop, fromTime), LocalTime(toLoop, toTime), callbacks, false);
        return;
    }
    // Going back, a loop is left at its time 0 and the one before is entered at its end. If those
    // points differ, the move between them is made without callbacks.
    Traverse(LocalTime(fromLoop, fromTime), LocalTime(fromLoop, 0), callbacks, false);
    for (int loop = fromLoop - 1; loop >= toLoop && IsActive(); --loop) {
        if (loop - toLoop >= kMaxReplayedLoops) loop = toLoop + kMaxReplayedLoops - 1;
        const double begin = LocalTime(loop + 1, 0), end = LocalTime(loop, d);
        if (begin != end) Traverse(begin, end, false, false);
        Traverse(end, loop == toLoop ? LocalTime(toLoop, toTime) : LocalTime(loop, 0), callbacks, false);
    }
}

} // namespace engine
