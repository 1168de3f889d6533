/*
 * Plays named animations on numbered tracks by timing alone, using lengths, repeat counts and
 * events from one shared table. Starting an animation copies its table data into a TrackEntry, and
 * Update advances the current entries and hands over to queued ones. Everything that callers may
 * want to hear about goes into pending_ first, and Drain then runs the handlers in that order,
 * after the tracks have been changed. The component at the end feeds game time into this state and
 * draws a labelled box.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace skeleton {
namespace {

// Loops a single update may complete (a stall); the rest are skipped with their callbacks.
constexpr int kMaxLoopsPerUpdate = 16;

// Built on the first call, so entries can be registered even while other static objects are being
// initialised.
std::map<std::pair<std::string, std::string>, AnimationInfo>& Table() {
    static std::map<std::pair<std::string, std::string>, AnimationInfo> table;
    return table;
}

}  // namespace

// Brings the values into the range that playback expects: a negative or non-finite duration
// becomes 0 and a negative repeat count becomes 0, which loops for ever. The stable sort keeps
// events with equal times in the order given. Registering the same pair of names again replaces
// the entry.
void SkeletonData::Register(const std::string& skeletonName, const std::string& animationName, AnimationInfo info) {
    info.duration = std::max(0.0f, std::isfinite(info.duration) ? info.duration : 0.0f);
    info.playTimes = std::max(0, info.playTimes);
    std::stable_sort(info.events.begin(), info.events.end(),
                     [](const EventData& a, const EventData& b) { return a.time < b.time; });
    Table()[{skeletonName, animationName}] = std::move(info);
}

// An entry for this very skeleton wins over a shared one; failing both, the default AnimationInfo
// is returned. The result is a copy, so later changes to the table do not reach it.
AnimationInfo SkeletonData::Find(const std::string& skeletonName, const std::string& animationName) {
    auto& table = Table();
    if (auto it = table.find({skeletonName, animationName}); it != table.end()) return it->second;
    if (auto it = table.find({"", animationName}); it != table.end()) return it->second;
    return {};
}

bool SkeletonData::Has(const std::string& skeletonName, const std::string& animationName) {
    auto& table = Table();
    return table.count({skeletonName, animationName}) > 0 || table.count({"", animationName}) > 0;
}

void SkeletonData::Clear() { Table().clear(); }

// Nothing is registered until the whole document has been read, so a failure in the last animation
// leaves the table as it was.
Result<int> SkeletonData::LoadJson(std::string_view json) {
    try {
        auto document = json::ParseValue(json);
        if (!document) return Fail("skeleton table: " + document.error());
        const nlohmann::json& root = *document;
        if (!root.is_object()) return Fail("skeleton table: expected an object");
        const std::string skeletonName = root.value("skeleton", std::string());
        auto animations = root.find("animations");
        if (animations == root.end() || !animations->is_object())
            return Fail("skeleton table: \"animations\" must be an object");
        std::vector<std::pair<std::string, AnimationInfo>> parsed;
        for (auto& [name, body] : animations->items()) {
            if (!body.is_object()) return Fail("skeleton table: animation " + name + " must be an object");
            AnimationInfo info;
            info.duration = body.value("duration", 1.0f);
            info.playTimes = body.value("playTimes", 1);
            if (auto events = body.find("events"); events != body.end()) {
                if (!events->is_array()) return Fail("skeleton table: events of " + name + " must be a list");
                for (auto& e : *events) {
                    EventData data;
                    // A missing name throws here, as does a value of the wrong type in the lines
                    // around it; the catch below turns either into a failed result.
                    data.name = e.at("name").get<std::string>();
                    data.time = e.value("time", 0.0f);
                    data.intValue = e.value("int", 0);
                    data.floatValue = e.value("float", 0.0f);
                    data.stringValue = e.value("string", std::string());
                    info.events.push_back(std::move(data));
                }
            }
            parsed.emplace_back(name, std::move(info));
        }
        for (auto& [name, info] : parsed) Register(skeletonName, name, std::move(info));
        return static_cast<int>(parsed.size());
    } catch (const std::exception& e) {
        return Fail(std::string("skeleton table: ") + e.what());
    }
}

// ---- AnimationState

AnimationState::Track& AnimationState::TrackAt(int trackIndex) {
    // A negative index means track 0. Growing the vector can move the tracks, so a Track reference
    // must not be used after Drain, whose handlers may start an animation on a new track.
    const size_t index = static_cast<size_t>(std::max(0, trackIndex));
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    return tracks_[index];
}

// The entry takes its length, events and default repeat count now, under the current skeletonName;
// changing that name later affects only new entries.
std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int trackIndex, const std::string& name, int playTimes) {
    const AnimationInfo info = SkeletonData::Find(skeletonName, name);
    auto entry = std::make_shared<TrackEntry>();
    entry->animationName_ = name;
    entry->trackIndex_ = std::max(0, trackIndex);
    entry->playTimes_ = playTimes < 0 ? info.playTimes : playTimes;
    entry->duration_ = info.duration;
    entry->events_ = info.events;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
    return Play(trackIndex, animationName, loop ? 0 : 1);
}

// End for the old entry is queued before Start for the new one. Queued entries are dropped without
// an End, since they never started. Outside a handler, Start has already run by the time the entry
// is returned, so a handler added to the returned entry's Start comes too late.
std::shared_ptr<TrackEntry> AnimationState::Play(int trackIndex, const std::string& animationName, int playTimes) {
    auto entry = MakeEntry(trackIndex, animationName, playTimes);
    Track& track = TrackAt(trackIndex);
    track.queue.clear();
    if (track.current) Finish(track.current);
    Begin(track, entry);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, const std::string& animationName, bool loop,
                                                         float delay) {
    auto entry = MakeEntry(trackIndex, animationName, loop ? 0 : 1);
    Track& track = TrackAt(trackIndex);
    const std::shared_ptr<TrackEntry>& last = !track.queue.empty() ? track.queue.back() : track.current;
    // With nothing to wait for, the entry becomes current and its Start is queued at once, but its
    // time stands still until the delay has run out.
    if (!last) {
        entry->delay_ = std::max(0.0f, delay);
        entry->delayLeft_ = entry->delay_;
        Begin(track, entry);
        Drain();
        return entry;
    }
    // The delay is measured in the track time of the entry before. If that one lasts 2 seconds, a
    // delay of -0.5 gives 1.5, and -3 is held at 0.
    entry->delay_ = delay > 0 ? delay : std::max(0.0f, last->duration_ + delay);
    track.queue.push_back(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(trackIndex)].current;
}

// An index that is out of range is ignored here, whereas TrackAt turns a negative one into track
// 0.
void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return;
    Track& track = tracks_[static_cast<size_t>(trackIndex)];
    track.queue.clear();
    // The pending End holds its own pointer, so the entry outlives the reset below until its
    // handlers have run.
    if (track.current) Finish(track.current);
    track.current.reset();
    Drain();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        tracks_[i].queue.clear();
        if (tracks_[i].current) Finish(tracks_[i].current);
        tracks_[i].current.reset();
    }
    // Handlers run only after the last track is cleared, so an animation that one of them starts
    // is not wiped by this loop.
    Drain();
}

void AnimationState::Begin(Track& track, std::shared_ptr<TrackEntry> entry) {
    track.current = std::move(entry);
    Queue(Kind::Start, track.current);
}

// Only queues the callback; the caller must replace or reset the track's current entry itself.
void AnimationState::Finish(const std::shared_ptr<TrackEntry>& entry) { Queue(Kind::End, entry); }

void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, EventData data) {
    pending_.push_back({kind, entry, std::move(data)});
}

void AnimationState::Drain() {
    // A handler that plays or clears something gets back here while the outer call is still
    // looping. Returning leaves its callbacks at the end of the queue for that loop, which keeps
    // them in order and avoids nesting.
    if (draining_) return;
    draining_ = true;
    while (!pending_.empty()) {
        // Taken out before the handlers run, because they may add to the queue. The entry's own
        // handlers come before the state's, and an exception leaving the former skips the latter
        // for this callback.
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        try {
            switch (p.kind) {
                case Kind::Start: p.entry->Start.Invoke(*p.entry); Start.Invoke(*p.entry); break;
                case Kind::Complete: p.entry->Complete.Invoke(*p.entry); Complete.Invoke(*p.entry); break;
                case Kind::End: p.entry->End.Invoke(*p.entry); End.Invoke(*p.entry); break;
                case Kind::Event: p.entry->Event.Invoke(*p.entry, p.data); Event.Invoke(*p.entry, p.data); break;
            }
        } catch (const std::exception& e) {
            Log::Exception(std::string("skeleton animation callback failed: ") + e.what());
        } catch (...) {
            // Escaping here would leave draining_ set, and no callback would ever run again.
            Log::Exception("skeleton animation callback failed: unknown exception");
        }
    }
    draining_ = false;
}

void AnimationState::AdvanceEntry(const std::shared_ptr<TrackEntry>& entry, float dt) {
    if (entry->delayLeft_ > 0) {
        entry->delayLeft_ -= dt;
        if (entry->delayLeft_ > 0) return;
        // The time left over after the delay is played: with 0.2 left and a step of 0.5, the
        // animation advances by 0.3.
        dt = -entry->delayLeft_;
        entry->delayLeft_ = 0;
    }
    const float previous = entry->trackTime_;
    // Track time goes on growing after the last play, because Update compares it with the delay of
    // the next queued entry.
    entry->trackTime_ += dt;
    const float d = entry->duration_;
    if (entry->IsComplete()) return;
    // A length of 0 completes one play per call, and must be handled before the division below.
    if (d <= 0) {
        entry->completedLoops_ += 1;
        Queue(Kind::Complete, entry);
        return;
    }
    // Events and loop ends passed since the last update, loop by loop.
    int loop = static_cast<int>(std::floor(previous / d));
    for (int passes = 0; passes < kMaxLoopsPerUpdate && !entry->IsComplete(); ++passes, ++loop) {
        const float base = static_cast<float>(loop) * d;
        // Both are relative to this loop's start. With a length of 2 and a move from 1.5 to 4.5,
        // the passes cover 1.5 to 2, then -0.5 to 2, then up to 0.5. The negative start lets
        // events at 0 count in later loops.
        const float from = previous - base, to = entry->trackTime_ - base;
        for (const auto& e : entry->events_)
            if ((e.time > from || (previous <= 0 && e.time >= from)) && e.time <= std::min(to, d))
                Queue(Kind::Event, entry, e);
        // Landing exactly on the end counts as completing the loop.
        if (to < d) break;
        entry->completedLoops_ += 1;
        Queue(Kind::Complete, entry);
    }
}

void AnimationState::Update(float dt) {
    dt *= TimeScale;
    // Written this way round so that NaN is rejected along with negative steps.
    if (!(dt >= 0)) return;
    // No handler runs inside this loop, since callbacks are only queued, so tracks_ cannot change
    // size under it.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        auto entry = tracks_[i].current;
        if (!entry) continue;
        AdvanceEntry(entry, dt * entry->TimeScale);
        // Queued entries take over once the current one has run for their delay.
        while (!tracks_[i].queue.empty() && tracks_[i].current &&
               tracks_[i].current->trackTime_ >= tracks_[i].queue.front()->delay_) {
            // The new entry is given the time by which the old one ran over: at 2.3 with a delay
            // of 2, it starts 0.3 in. After a long step, several queued entries may take over in
            // turn.
            const float overshoot = tracks_[i].current->trackTime_ - tracks_[i].queue.front()->delay_;
            auto next = tracks_[i].queue.front();
            tracks_[i].queue.pop_front();
            Finish(tracks_[i].current);
            Begin(tracks_[i], next);
            AdvanceEntry(next, overshoot);
        }
    }
    Drain();
}

}  // namespace skeleton

// ---- component

void SkeletonAnimation::Start() {
    // Must be set before an animation is started, because MakeEntry looks up the table under this
    // name.
    state.skeletonName = skeletonDataName;
    if (!AnimationName.empty() && !state.GetCurrent(0)) state.SetAnimation(0, AnimationName, loop);
}

// The state multiplies by its own TimeScale and then by each entry's, so the three scales combine:
// 0.5, 2 and 1 give normal speed.
void SkeletonAnimation::Update() { state.Update(Time::DeltaTime() * timeScale); }

std::shared_ptr<skeleton::TrackEntry> SkeletonAnimation::Play(const std::string& name, int playTimes) {
    // Copied again here, so that Play works before Start has run and picks up a changed
    // skeletonDataName.
    state.skeletonName = skeletonDataName;
    return state.Play(0, name, playTimes);
}

std::string SkeletonAnimation::CurrentAnimationName() const {
    auto current = state.GetCurrent(0);
    return current ? current->AnimationName() : std::string();
}

void SkeletonAnimation::BuildMesh(RenderMesh& out) const {
    const float w = placeholderSize.x, h = placeholderSize.y;
    // A size that is zero, negative or NaN leaves the mesh untouched.
    if (!(w > 0) || !(h > 0)) return;
    std::string label = CurrentAnimationName();
    if (label.empty()) label = skeletonDataName.empty() ? "skeleton" : skeletonDataName;
    const Color32 white{255, 255, 255, 255};
    const RenderVertex bl{{-w / 2, -h / 2, 0}, white, {0, 0}}, tl{{-w / 2, h / 2, 0}, white, {0, 1}};
    const RenderVertex tr{{w / 2, h / 2, 0}, white, {1, 1}}, br{{w / 2, -h / 2, 0}, white, {1, 0}};
    // Two triangles share the diagonal from bl to tr. The box is centred on the object's origin,
    // so a size of 200 by 200 spans -100 to 100 on both axes.
    out.triangles = {bl, tl, tr, tr, br, bl};
    out.placeholder = label;
    out.placeholderRect = Rect(-w / 2, -h / 2, w, h);
}

} // namespace engine
