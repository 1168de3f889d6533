/*
 * Tests how a sequence lays tweens, intervals and callbacks on one timeline and plays them. A test
 * builds the whole sequence first, then moves time with Runtime::Step and compares values and
 * recorded calls with hand-worked times. Building has to come first because the first step starts
 * the sequence and closes it to new items. Steps of 0.25 s are exact in floating point, so they
 * land right on the boundaries.
 */
#include "engine/anim/Tweens.h"
#include "engine/core/Runtime.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Runtime;
using engine::Tweens;

// A number for tweens to move. The getter and setter capture this, so a Value must stay in place
// and alive while its tween runs.
struct Value {
    float v = 0;
    std::shared_ptr<engine::Tweener> To(float end, float duration) {
        auto t = Tweens::To([this] { return v; }, [this](float x) { v = x; }, end, duration);
        // Linear, so that a value is simply the elapsed share of the duration and expectations can
        // be worked out by hand.
        t->SetEase(Ease::Linear);
        return t;
    }
};

void Steps(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) Runtime::Step(dt);
}

TEST(Sequence, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    engine::testing::Harness harness;
    Value a, b, c, d;
    std::vector<std::string> calls;
    auto seq = Tweens::NewSequence();
    // Times after the second PrependInterval, which moves everything on by 0.5 s.
    seq->PrependInterval(0.5f)
        .Append(a.To(1, 1))        // 1.0 .. 2.0
        .Join(b.To(1, 0.5f))       // 1.0 .. 1.5
        .AppendInterval(0.5f)      // 2.0 .. 2.5
        .Append(c.To(1, 0.5f))     // 2.5 .. 3.0
        .Insert(0, d.To(1, 0.5f))  // 0.5 .. 1.0
        .InsertCallback(1, [&] { calls.push_back("at 1"); })
        .AppendCallback([&] { calls.push_back("end"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // Moves the items already placed, and also the callback, so the total grows from 2.5 to 3.0 s.
    seq->PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(seq->Duration(), 3.0f);
    Steps(2);  // 0.5 s
    EXPECT_FLOAT_EQ(d.v, 0);
    Steps(1);  // 0.75
    EXPECT_FLOAT_EQ(d.v, 0.5f);
    Steps(1);  // 1.0
    EXPECT_FLOAT_EQ(d.v, 1);
    EXPECT_FLOAT_EQ(a.v, 0);
    Steps(1);  // 1.25
    // Both started at 1.0, so 0.25 s is a quarter of a's 1 s and half of b's 0.5 s.
    EXPECT_FLOAT_EQ(a.v, 0.25f);
    EXPECT_FLOAT_EQ(b.v, 0.5f);
    EXPECT_TRUE(calls.empty());
    Steps(1);  // 1.5: the callback inserted at 1 moved to 1.5 with the second prepend
    EXPECT_EQ(calls, (std::vector<std::string>{"at 1"}));
    Steps(6);  // 3.0
    EXPECT_FLOAT_EQ(a.v, 1);
    EXPECT_FLOAT_EQ(b.v, 1);
    EXPECT_FLOAT_EQ(c.v, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 1", "end", "complete"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST(Sequence, AppendedTweensOfOneValueStartWhereTheLastOneEnded) {
    engine::testing::Harness harness;
    Value x;
    auto seq = Tweens::NewSequence();
    seq->Append(x.To(10, 0.5f)).Append(x.To(20, 0.5f)->SetRelative());
    Runtime::Step(0.3f);
    Runtime::Step(0.3f);  // a frame that passes the first tween's end: it still lands on 10 first
    // At 0.6 s the relative tween has run 0.1 of its 0.5 s from a start of 10, so 10 + 20 x 0.2 =
    // 14. Without landing on 10 first it would start from the wrong value; the end is 10 + 20 =
    // 30.
    EXPECT_FLOAT_EQ(x.v, 14);
    Steps(2);
    EXPECT_FLOAT_EQ(x.v, 30);
}

TEST(Sequence, CallbacksAtTheSameTimeRunInTheOrderAdded) {
    engine::testing::Harness harness;
    std::vector<int> order;
    auto seq = Tweens::NewSequence();
    seq->InsertCallback(0.5f, [&] { order.push_back(2); })
        .InsertCallback(0.5f, [&] { order.push_back(3); })
        .PrependCallback([&] { order.push_back(1); })
        .InsertCallback(0.25f, [&] { order.push_back(4); });
    Runtime::Step(0.01f);
    EXPECT_EQ(order, (std::vector<int>{1}));  // a callback at 0 runs at the start
    Runtime::Step(0.3f);
    Runtime::Step(0.3f);
    // Time decides first, so 4 (at 0.25) runs before 2 and 3 (both at 0.5), which keep the order
    // in which they were added.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 2, 3}));
}

TEST(Sequence, RestartLoopsResetTheChildrenAndYoyoLoopsPlayThemBack) {
    engine::testing::Harness harness;
    Value r, y;
    int rCalls = 0, yCalls = 0;
    auto restart = Tweens::NewSequence();
    restart->Append(r.To(10, 1)).AppendCallback([&] { ++rCalls; }).SetLoops(3, LoopType::Restart);
    auto yoyo = Tweens::NewSequence();
    yoyo->Append(y.To(10, 1)).AppendCallback([&] { ++yCalls; }).SetLoops(2, LoopType::Yoyo);
    Steps(5);  // 1.25
    // A quarter into its second loop, r has started again from 0, while y is on its way back: 10 -
    // 2.5 = 7.5.
    EXPECT_FLOAT_EQ(r.v, 2.5f);
    EXPECT_FLOAT_EQ(y.v, 7.5f);
    EXPECT_EQ(rCalls, 1);
    EXPECT_EQ(yCalls, 1);
    Steps(3);  // 2.0
    EXPECT_FLOAT_EQ(y.v, 0);
    EXPECT_FALSE(yoyo->IsActive());
    Steps(4);  // 3.0
    EXPECT_FLOAT_EQ(r.v, 10);
    EXPECT_EQ(rCalls, 3);
    EXPECT_EQ(yCalls, 1);  // the timeline's callbacks run going forward only
}

TEST(Sequence, ChildrenFollowTheSequenceNotTheirOwnControls) {
    engine::testing::Harness harness;
    Value x;
    int childCompletes = 0, childKills = 0;
    auto child = x.To(1, 1);
    child->OnComplete([&] { ++childCompletes; }).OnKill([&] { ++childKills; });
    auto seq = Tweens::NewSequence();
    seq->Append(child);
    EXPECT_TRUE(child->IsInSequence());
    // Inside a sequence the child's own Pause and Kill have no effect, so x still reaches 0.5
    // after 0.5 s.
    child->Pause();
    child->Kill();
    Steps(2);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_TRUE(child->IsActive());
    seq->Kill();
    EXPECT_FALSE(child->IsActive());
    // The child ends together with its sequence, yet its own OnKill is not called.
    EXPECT_EQ(childKills, 0);
    Steps(2);
    EXPECT_FLOAT_EQ(x.v, 0.5f);
    EXPECT_EQ(childCompletes, 0);
}

TEST(Sequence, ItemsCannotBeAddedOnceItStarted) {
    engine::testing::Harness harness;
    Value x, y;
    auto seq = Tweens::NewSequence();
    seq->Append(x.To(1, 1));
    // One step is enough to start the sequence; after that Append leaves the tween outside and the
    // duration as it was.
    Runtime::Step(0.25f);
    auto late = y.To(1, 1);
    seq->Append(late);
    EXPECT_FALSE(late->IsInSequence());
    EXPECT_FLOAT_EQ(seq->Duration(), 1);
    seq->Append(*seq);  // never itself
    EXPECT_EQ(seq->ItemCount(), 1);
}

TEST(Sequence, NestedSequencesAndDelayedChildren) {
    engine::testing::Harness harness;
    Value x, y;
    auto inner = Tweens::NewSequence();
    inner->Append(x.To(1, 0.5f)).Append(y.To(1, 0.5f)->SetDelay(0.5f));
    auto outer = Tweens::NewSequence();
    outer->AppendInterval(0.5f).Append(inner);
    // x takes 0.5 s, then y 0.5 s of delay and 0.5 s of movement, so inner lasts 1.5 s, after 0.5
    // s of interval.
    EXPECT_FLOAT_EQ(outer->Duration(), 2.0f);
    Steps(4);  // 1.0
    EXPECT_FLOAT_EQ(x.v, 1);
    EXPECT_FLOAT_EQ(y.v, 0);
    Steps(3);  // 1.75: y's delay ended at 1.5
    EXPECT_FLOAT_EQ(y.v, 0.5f);
    Steps(1);
    EXPECT_FLOAT_EQ(y.v, 1);
    EXPECT_FALSE(outer->IsActive());
}

TEST(Sequence, ADelayedCallRunsOnce) {
    engine::testing::Harness harness;
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Steps(1);
    EXPECT_EQ(calls, 0);
    // Runs well past the 0.5 s mark to show that the call is not repeated.
    Steps(4);
    EXPECT_EQ(calls, 1);
}

} // namespace
