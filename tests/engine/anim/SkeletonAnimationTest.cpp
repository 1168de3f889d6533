/*
 * Tests the timing side of skeleton animation: a table of durations, repeat counts and events, a
 * state that plays entries on numbered tracks, and a component that feeds the state with game
 * time. Nothing is drawn. The tests advance the clock by hand and compare the order of the
 * callbacks kept in a Journal. The table is shared by the whole process, so a Table object fills
 * it at the start of a test and empties it at the end.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Runtime;
using engine::skeleton::AnimationInfo;
using engine::skeleton::AnimationState;
using engine::skeleton::SkeletonData;
using engine::skeleton::TrackEntry;

// Records the state's callbacks as "start idle", "complete idle", ...
struct Journal {
    // The callbacks capture this, so the Journal has to stay alive as long as the state may still
    // call them.
    std::vector<std::string> lines;
    explicit Journal(AnimationState& state) {
        state.Start.Add([this](TrackEntry& e) { lines.push_back("start " + e.AnimationName()); });
        state.Complete.Add([this](TrackEntry& e) { lines.push_back("complete " + e.AnimationName()); });
        state.End.Add([this](TrackEntry& e) { lines.push_back("end " + e.AnimationName()); });
        state.Event.Add([this](TrackEntry&, const engine::skeleton::EventData& d) {
            lines.push_back("event " + d.name + " " + std::to_string(d.intValue));
        });
    }
};

// Clears the shared table on both sides of a test, so entries left by one cannot change the
// durations another sees. An entry holds the duration, the play count and the events; an event
// starts with its name, time and integer.
struct Table {
    Table() {
        SkeletonData::Clear();
        SkeletonData::Register("", "idle", {2, 0, {}});
        SkeletonData::Register("", "laugh", {0.5f, 2, {{"giggle", 0.25f, 7, 0, ""}}});
        SkeletonData::Register("mascot", "come_in", {1.5f, 1, {}});
    }
    ~Table() { SkeletonData::Clear(); }
};

TEST(SkeletonAnimation, UnknownAnimationsLastOneSecondAndPlayOnce) {
    Table table;
    AnimationState state;
    Journal journal(state);
    // "wave" is not in the table, so the default length of 1 s applies.
    auto entry = state.SetAnimation(0, "wave", false);
    EXPECT_FLOAT_EQ(entry->AnimationEnd(), 1);
    state.Update(0.75f);
    EXPECT_FALSE(entry->IsComplete());
    state.Update(0.5f);
    // The entry is already complete at 1.25 s; more time must not report it again.
    state.Update(5);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start wave", "complete wave"}));
    EXPECT_EQ(state.GetCurrent(0), entry);  // holds its last pose
}

TEST(SkeletonAnimation, LoopsCompleteEveryLoopAndOwnRepeatCountsAreKept) {
    Table table;
    AnimationState state;
    Journal journal(state);
    state.SetAnimation(0, "idle", true);
    // Idle lasts 2 s, so this single update passes the loop ends at 2 and 4 s and reports both.
    state.Update(4.5f);
    auto laugh = state.Play(0, "laugh");  // its own count: twice
    EXPECT_EQ(laugh->PlayTimes(), 2);
    // 1.5 s in all: two plays of 0.5 s, each with its giggle at 0.25 s, and then 0.5 s in which
    // nothing more is reported.
    for (int i = 0; i < 6; ++i) state.Update(0.25f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start idle", "complete idle", "complete idle", "end idle",
                                                       "start laugh", "event giggle 7", "complete laugh",
                                                       "event giggle 7", "complete laugh"}));
}

TEST(SkeletonAnimation, QueuedAnimationsFollowAndHandlersMaySetTheNext) {
    Table table;
    AnimationState state;
    state.skeletonName = "mascot";
    Journal journal(state);
    auto queued = state.AddAnimation(0, "come_in", false, 0);  // an empty track: starts at once
    auto wave = state.AddAnimation(0, "wave", false, 0);
    // A delay of 0 means after the entry before it, and so becomes the 1.5 s that come_in lasts
    // under "mascot".
    EXPECT_FLOAT_EQ(wave->Delay(), 1.5f);
    state.Update(1.0f);
    state.Update(1.0f);  // come_in completes at 1.5, wave takes over with 0.5 s already run
    EXPECT_EQ(state.GetCurrent(0), wave);
    EXPECT_FLOAT_EQ(wave->TrackTime(), 0.5f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"start come_in", "complete come_in", "end come_in",
                                                       "start wave"}));
    EXPECT_TRUE(queued->IsComplete());

    // The mascot's rule: whatever completes, idle follows. Callbacks run after the update, so the
    // handler's SetAnimation replaces whatever took over in that update.
    journal.lines.clear();
    state.Complete.Add([&](TrackEntry& e) {
        // Idle loops and completes at each loop, so without this test the handler would restart it
        // every time.
        if (e.AnimationName() != "idle") state.SetAnimation(0, "idle", true);
    });
    state.AddAnimation(0, "laugh", false, 0);
    // Wave had run 0.5 s, so it completes exactly here and laugh takes over. The handler then puts
    // idle in its place, which is why laugh starts and ends without its giggle.
    state.Update(0.5f);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "idle");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"complete wave", "end wave", "start laugh", "end laugh",
                                                       "start idle"}));
}

TEST(SkeletonAnimation, TimeScalesAndClearing) {
    Table table;
    AnimationState state;
    Journal journal(state);
    state.TimeScale = 2;
    auto entry = state.SetAnimation(1, "wave", false);
    entry->TimeScale = 0.5f;
    // The state's scale of 2 and the entry's 0.5 cancel out, so 0.9 s stays short of wave's 1 s
    // and the next 0.2 s passes it.
    state.Update(0.9f);
    EXPECT_FALSE(entry->IsComplete());
    state.Update(0.2f);
    EXPECT_TRUE(entry->IsComplete());
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(journal.lines.back(), "end wave");
    // Asking for a track that was never used gives null.
    EXPECT_EQ(state.GetCurrent(7), nullptr);
}

TEST(SkeletonAnimation, TheComponentPlaysByScaledGameTime) {
    Table table;
    engine::testing::Harness harness;
    auto* mascot = engine::GameObject::Create("armature")->AddComponent<engine::SkeletonAnimation>();
    mascot->skeletonDataName = "mascot";
    mascot->AnimationName = "come_in";
    // The component starts the animation named in AnimationName by itself; no Play call is needed.
    Runtime::Step(0.5f);
    EXPECT_EQ(mascot->CurrentAnimationName(), "come_in");
    engine::Time::SetTimeScale(0);
    Runtime::Step(0.3f);
    Runtime::Step(0.3f);
    Runtime::Step(0.3f);
    EXPECT_FALSE(mascot->AnimationState().GetCurrent(0)->IsComplete());
    engine::Time::SetTimeScale(1);
    mascot->timeScale = 4;
    // At four times the speed this step adds 1.2 s, which with the time already played passes the
    // 1.5 s of come_in.
    Runtime::Step(0.3f);
    EXPECT_TRUE(mascot->AnimationState().GetCurrent(0)->IsComplete());
    // A play count of 0 gives a looping entry.
    mascot->Play("laugh", 0);
    EXPECT_TRUE(mascot->AnimationState().GetCurrent(0)->Loop());
}

TEST(SkeletonAnimation, TheTableLoadsFromJsonAndRefusesBadInput) {
    Table table;
    auto loaded = SkeletonData::LoadJson(
        R"({"skeleton": "bomb", "animations": {"fuse": {"duration": 0.8, "playTimes": 3,
            "events": [{"name": "spark", "time": 0.4, "int": 2}]}, "blow": {}}})");
    ASSERT_TRUE(loaded) << loaded.error();
    // The result is the number of animations read: fuse and blow.
    EXPECT_EQ(*loaded, 2);
    auto fuse = SkeletonData::Find("bomb", "fuse");
    EXPECT_FLOAT_EQ(fuse.duration, 0.8f);
    EXPECT_EQ(fuse.playTimes, 3);
    ASSERT_EQ(fuse.events.size(), 1u);
    EXPECT_EQ(fuse.events[0].intValue, 2);
    // An empty description is valid and gets the default duration of 1 s.
    EXPECT_FLOAT_EQ(SkeletonData::Find("bomb", "blow").duration, 1);
    EXPECT_FALSE(SkeletonData::Has("other", "fuse"));
    // Empty text, a root that is not an object, animations that are not an object, a duration that
    // is not a number, and an event without a name.
    const char* bad[] = {"", "[1]", R"({"animations": 3})", R"({"animations": {"x": {"duration": "long"}}})",
                         R"({"animations": {"x": {"events": [{"time": 1}]}}})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        auto result = SkeletonData::LoadJson(text);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error().find("skeleton table"), std::string::npos);
    }
    EXPECT_FALSE(SkeletonData::Has("", "x"));  // nothing of a refused table is kept
}

} // namespace
