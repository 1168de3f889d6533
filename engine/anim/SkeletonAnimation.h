#pragma once
// Stand-in for the skeletal-animation runtime that the games' mascots use: that runtime is not on
// this machine. It keeps the runtime's timing model only: tracks of animations set or queued by name,
// loops, a time scale, and the Start, Complete, End and Event callbacks; animation lengths, repeat
// counts and events come from a small table (an unknown name lasts 1 s and plays once). It draws a
// placeholder box that shows the current animation's name. Callbacks never run inside SetAnimation
// or AddAnimation's caller's stack twice over: they are queued and run in order, so a Complete
// handler may set the next animation.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/math/Vector2.h"
#include "engine/render/WorldRenderer.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace skeleton {

struct EventData {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationInfo {
    float duration = 1;
    int playTimes = 1;  // the animation's own repeat count; 0 loops for ever
    std::vector<EventData> events;
};

// The table of animations by skeleton and animation name; an entry without a skeleton name serves
// every skeleton.
class SkeletonData {
public:
    static void Register(const std::string& skeletonName, const std::string& animationName, AnimationInfo info);
    static AnimationInfo Find(const std::string& skeletonName, const std::string& animationName);
    static bool Has(const std::string& skeletonName, const std::string& animationName);
    static void Clear();
    // {"skeleton": "mascot", "animations": {"idle": {"duration": 2, "playTimes": 0,
    //   "events": [{"name": "step", "time": 0.5}]}}}; returns how many animations it added.
    static Result<int> LoadJson(std::string_view json);
};

class TrackEntry {
public:
    const std::string& AnimationName() const { return animationName_; }
    int TrackIndex() const { return trackIndex_; }
    bool Loop() const { return playTimes_ == 0; }
    // 0: for ever.
    int PlayTimes() const { return playTimes_; }
    float Delay() const { return delay_; }
    float TrackTime() const { return trackTime_; }
    float AnimationEnd() const { return duration_; }
    int CompletedLoops() const { return completedLoops_; }
    // Every play done: the entry holds its last pose.
    bool IsComplete() const { return playTimes_ > 0 && completedLoops_ >= playTimes_; }
    float TimeScale = 1;

    engine::Event<TrackEntry&> Start;
    engine::Event<TrackEntry&> Complete;  // each completed loop
    engine::Event<TrackEntry&> End;       // replaced or cleared
    engine::Event<TrackEntry&, const EventData&> Event;

private:
    friend class AnimationState;
    std::string animationName_;
    int trackIndex_ = 0;
    int playTimes_ = 1;
    float delay_ = 0;
    float delayLeft_ = 0;
    float trackTime_ = 0;
    float duration_ = 1;
    int completedLoops_ = 0;
    std::vector<EventData> events_;
};

class AnimationState {
public:
    // Replaces what the track plays (and what was queued on it) with `animationName`.
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    // Queues `animationName` after the track's last entry: it starts `delay` seconds after that entry
    // started, or, with a delay of 0 or less, when that entry's first loop ends (plus the delay).
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, const std::string& animationName, bool loop, float delay);
    // As SetAnimation, with a repeat count: -1 the animation's own, 0 for ever.
    std::shared_ptr<TrackEntry> Play(int trackIndex, const std::string& animationName, int playTimes = -1);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    void Update(float dt);

    float TimeScale = 1;
    std::string skeletonName;  // for the table

    engine::Event<TrackEntry&> Start;
    engine::Event<TrackEntry&> Complete;
    engine::Event<TrackEntry&> End;
    engine::Event<TrackEntry&, const EventData&> Event;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    enum class Kind { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        EventData data;
    };

    std::shared_ptr<TrackEntry> MakeEntry(int trackIndex, const std::string& name, int playTimes);
    Track& TrackAt(int trackIndex);
    void Begin(Track& track, std::shared_ptr<TrackEntry> entry);
    void Finish(const std::shared_ptr<TrackEntry>& entry);
    void AdvanceEntry(const std::shared_ptr<TrackEntry>& entry, float dt);
    void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, EventData data = {});
    void Drain();

    std::vector<Track> tracks_;
    std::deque<Pending> pending_;
    bool draining_ = false;
};

}  // namespace skeleton

// The component: plays `AnimationName` (looping when `loop`) when it starts, unless something was
// played on track 0 before; moved on by scaled game time times `timeScale` in Update. It draws as
// a placeholder box of `placeholderSize` (in its own object's units) labelled with the animation
// playing on track 0, sorted with the world's sprites.
class SkeletonAnimation : public WorldRenderer {
public:
    // The settings; the copy's tracks start empty and its Start plays its animation.
    std::shared_ptr<Component> CopyComponent() const override {
        auto copy = std::make_shared<SkeletonAnimation>(*this);
        copy->state = skeleton::AnimationState();
        copy->state.TimeScale = state.TimeScale;
        copy->state.skeletonName = state.skeletonName;
        return copy;
    }
    Vector2 placeholderSize{200, 200};
    std::string skeletonDataName;
    std::string AnimationName;
    bool loop = false;
    float timeScale = 1;
    skeleton::AnimationState state;

    skeleton::AnimationState& AnimationState() { return state; }
    // The animation player's way: play `name` on track 0 with a repeat count (-1: its own).
    std::shared_ptr<skeleton::TrackEntry> Play(const std::string& name, int playTimes = -1);
    // The name on track 0 ("" when none).
    std::string CurrentAnimationName() const;

    void BuildMesh(RenderMesh& out) const override;

protected:
    void Start() override;
    void Update() override;
};

} // namespace engine
