/*
 * Drives tweens over plain floats and checks values, callback order and lifetime after a known
 * amount of stepped time. A tween reads its start through a getter, writes through a setter and
 * advances only when Runtime::Step runs, so the tests alternate between stepping and checking.
 * Subject bundles the float with a log of callback names for the tests that need the order. The
 * tweens are held in an engine-wide registry, which the harness and the active count refer to, so
 * a handle need not be kept for a tween to run.
 */
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Runtime;
using engine::Tweens;

// A float that tweens read and write, with a log of callbacks.
struct Subject {
    // The tween's lambdas point at this object, so a Subject has to stay in place and alive for as
    // long as its tweens are stepped.
    float value = 0;
    std::vector<std::string> calls;
    std::shared_ptr<engine::Tweener> To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    auto Note(std::string what) {
        // The text is copied into the closure, because the callback runs long after Note has
        // returned.
        return [this, what] { calls.push_back(what); };
    }
};

TEST(Tween, FloatTweenEasesOutToTheEndAndCompletesOnce) {
    engine::testing::Harness harness;
    Subject s;
    s.value = 10;
    int updates = 0, completes = 0;
    Tweens::To([&] { return s.value; }, [&](float v) { s.value = v; }, 20, 0.4f)
        ->OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    Runtime::Step(0.2f);
    // No ease is set, so this pins the default one: 1 - (1 - 0.5)^2 = 0.75, and 10 + 0.75 * 10 =
    // 17.5.
    EXPECT_NEAR(s.value, 17.5f, 1e-4f);  // out-quad at half time covers three quarters
    // Five steps are far more than the 0.2 s left. The counts below stay at two updates and one
    // completion only if a finished tween is not driven again.
    for (int i = 0; i < 5; ++i) Runtime::Step(0.2f);
    EXPECT_FLOAT_EQ(s.value, 20);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, CallbacksComeInOrderAndTheStartIsReadAfterTheDelay) {
    engine::testing::Harness harness;
    Subject s;
    auto tween = s.To(10, 0.5f);
    tween->SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnStart(s.Note("start"))
        .OnPlay(s.Note("play"))
        .OnUpdate(s.Note("update"))
        .OnStepComplete(s.Note("step"))
        .OnComplete(s.Note("complete"))
        .OnKill(s.Note("kill"));
    Runtime::Step(0.25f);
    s.value = 4;  // changed during the delay: the tween must start from here
    Runtime::Step(0.25f);
    // This step uses up the delay exactly, so the tween starts and updates with zero progress,
    // leaving the value at 4.
    EXPECT_FLOAT_EQ(s.value, 4);
    Runtime::Step(0.25f);
    // Half of the way from 4 to 10 is 7. A start read when the tween was created would give 5.
    EXPECT_FLOAT_EQ(s.value, 7);
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(s.value, 10);
    // The three updates are the ones at zero, half and full progress; the delay itself reports
    // nothing. The last step then reports the loop, the completion and the kill, in that order.
    const std::vector<std::string> expected = {"start", "play",     "update",   "update", "update",
                                               "step",  "complete", "kill"};
    EXPECT_EQ(s.calls, expected);
    EXPECT_FALSE(tween->IsActive());
}

TEST(Tween, LoopTypesRepeatMirrorOrAccumulate) {
    // `at` holds the value expected at each sample. Yoyo ends at 10 because its third loop runs
    // forwards again, and the third incremental loop runs from 20 to 30, which gives 25 at 2.5 s.
    struct Case { LoopType type; float at[5]; int steps; };
    // Linear 0 -> 10 over 1 s, 3 loops, sampled at 0.5, 1.5, 2.5 s and at the end (3 s and later).
    const Case cases[] = {
        {LoopType::Restart, {5, 5, 5, 10, 10}, 3},
        {LoopType::Yoyo, {5, 5, 5, 10, 10}, 3},
        {LoopType::Incremental, {5, 15, 25, 30, 30}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::testing::Harness harness;
        Subject s;
        int steps = 0;
        s.To(10, 1)->SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        // These are gaps between samples, not absolute times: they add up to 0.5, 1.5, 2.5, 3 and
        // 4 s.
        const float times[] = {0.5f, 1.0f, 1.0f, 0.5f, 1.0f};
        for (int i = 0; i < 5; ++i) {
            // A gap is walked in quarter seconds, the first here and the rest in the loop below,
            // so 1.0 becomes four steps. The small threshold keeps a rounding remainder from
            // adding a fifth.
            Runtime::Step(times[i] > 0.3f ? 0.25f : times[i]);
            for (float left = times[i] - 0.25f; left > 1e-4f; left -= 0.25f) Runtime::Step(0.25f);
            EXPECT_NEAR(s.value, c.at[i], 1e-3f) << "sample " << i;
        }
        EXPECT_EQ(steps, c.steps);
    }
}

TEST(Tween, YoyoPlaysEveryOtherLoopBackwards) {
    engine::testing::Harness harness;
    Subject s;
    s.To(10, 1)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    // One second is the turning point, where the forward loop ends and the backward one begins,
    // both at 10.
    EXPECT_NEAR(s.value, 10, 1e-4f);
    // A quarter of the way back gives 10 - 2.5 = 7.5; a restarted loop would show 2.5.
    Runtime::Step(0.25f);
    EXPECT_NEAR(s.value, 7.5f, 1e-4f);
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    EXPECT_NEAR(s.value, 0, 1e-4f);  // an even number of yoyo loops ends at the start
}

TEST(Tween, EndlessLoopsNeverComplete) {
    engine::testing::Harness harness;
    Subject s;
    int steps = 0, completes = 0;
    auto tween = s.To(1, 0.2f);
    tween->SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    for (int i = 0; i < 50; ++i) Runtime::Step(0.1f);
    // Fifty steps of 0.1 s make 5 s, which holds 25 loops of 0.2 s.
    EXPECT_EQ(steps, 25);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tween->IsPlaying());
    tween->Complete();  // no end to go to
    EXPECT_TRUE(tween->IsActive());
}

TEST(Tween, RelativeAndFromTweens) {
    engine::testing::Harness harness;
    Subject relative, from, fromRelative;
    relative.value = 5;
    // The end value is an offset from the start here: 5 + 3 = 8.
    relative.To(3, 1)->SetRelative();
    from.value = 5;
    // From swaps the ends: the given 1 becomes the start, and the 5 held at the time of the call
    // becomes the end. With true, the start is an offset as well, 5 + 2 = 7.
    from.To(1, 1)->From();
    EXPECT_FLOAT_EQ(from.value, 1);  // a From tween jumps to its start at once
    fromRelative.value = 5;
    fromRelative.To(2, 1)->From(true);
    EXPECT_FLOAT_EQ(fromRelative.value, 7);
    for (int i = 0; i < 5; ++i) Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(relative.value, 8);
    EXPECT_FLOAT_EQ(from.value, 5);
    EXPECT_FLOAT_EQ(fromRelative.value, 5);
}

TEST(Tween, UnscaledTweensRunWhileTimeIsStopped) {
    engine::testing::Harness harness;
    Subject scaled, unscaled;
    scaled.To(1, 0.5f);
    unscaled.To(1, 0.5f)->SetUpdate(true);
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 4; ++i) Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(scaled.value, 0);
    EXPECT_FLOAT_EQ(unscaled.value, 1);
    // Restoring the scale shows that the scaled tween was only held up and not lost: it still
    // needs its full 0.5 s.
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 2; ++i) Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(scaled.value, 1);
}

TEST(Tween, ControlsPauseGotoRestartRewindAndPlayBackwards) {
    engine::testing::Harness harness;
    Subject s;
    int rewinds = 0, plays = 0, pauses = 0;
    auto tween = s.To(10, 1);
    // Without SetAutoKill(false) the tween would be killed on completing, and the Restart and
    // Rewind further down would have no effect.
    tween->SetEase(Ease::Linear).SetAutoKill(false).OnRewind([&] { ++rewinds; }).OnPlay([&] { ++plays; }).OnPause([&] {
        ++pauses;
    });
    Runtime::Step(0.25f);
    tween->Pause();
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(s.value, 2.5f);
    tween->Play();
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(s.value, 5);
    tween->Goto(0.9f);
    EXPECT_FLOAT_EQ(s.value, 9);
    EXPECT_FALSE(tween->IsPlaying());  // Goto without andPlay pauses
    tween->PlayBackwards();
    // Going back 0.25 s from 0.9 s leaves 0.65 s, hence 6.5.
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(s.value, 6.5f);
    // One second is more than the 0.65 s left, so this also checks that the tween stops at 0
    // instead of running below it.
    for (int i = 0; i < 4; ++i) Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(s.value, 0);
    EXPECT_FALSE(tween->IsPlaying());  // stopped at the start
    EXPECT_EQ(rewinds, 1);
    tween->Complete();
    EXPECT_FLOAT_EQ(s.value, 10);
    EXPECT_TRUE(tween->IsComplete());
    tween->Restart();
    EXPECT_FLOAT_EQ(s.value, 0);
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(s.value, 5);
    tween->Rewind();
    EXPECT_FLOAT_EQ(s.value, 0);
    EXPECT_FALSE(tween->IsPlaying());
    // One came from playing back to the start; Restart and Rewind account for the other two.
    EXPECT_EQ(rewinds, 3);
    EXPECT_EQ(pauses, 1);  // Pause only: Goto stops it without pausing callbacks
    EXPECT_EQ(plays, 4);   // first start, Play, PlayBackwards, Restart
}

TEST(Tween, AKilledTweenIsInert) {
    engine::testing::Harness harness;
    Subject s;
    auto tween = s.To(5, 1);
    tween->OnComplete(s.Note("complete")).OnKill(s.Note("kill"));
    // The argument asks for completion first, so the value jumps to its end without a single step
    // and the completion callback comes before the kill one.
    tween->Kill(true);
    EXPECT_FLOAT_EQ(s.value, 5);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"complete", "kill"}));
    // Moving the value away from 5 makes any write by the dead tween visible.
    s.value = 0;
    tween->OnUpdate(s.Note("update")).SetLoops(3);
    tween->Restart();
    tween->Play();
    tween->Goto(0.5f);
    tween->Complete();
    tween->Kill(true);
    Runtime::Step(0.5f);
    EXPECT_FLOAT_EQ(s.value, 0);
    EXPECT_EQ(s.calls.size(), 2u);
    // The default count shows that SetLoops(3) was ignored as well.
    EXPECT_EQ(tween->Loops(), 1);
}

TEST(Tween, ATweenOfADestroyedTargetStopsWithoutCallingBack) {
    engine::testing::Harness harness;
    auto* piece = engine::GameObject::Create("Piece");
    float value = 0;
    int calls = 0;
    // The getter and setter never touch the object, so the link made by SetTarget is the only
    // thing that can stop this tween.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
        ->SetTarget(piece)
        .OnUpdate([&] { ++calls; })
        .OnComplete([&] { ++calls; })
        .OnKill([&] { ++calls; });
    Runtime::Step(0.25f);
    EXPECT_EQ(calls, 1);
    engine::Object::Destroy(piece);
    Runtime::Step(0.25f);  // the object goes at the end of this frame
    // The snapshot is taken after the frame in which the object goes, since the tween may still
    // move and call back during that frame.
    const float left = value;
    const int before = calls;
    // Another 1.5 s exceeds the whole duration, so a surviving tween would have reached its end
    // and completed.
    for (int i = 0; i < 6; ++i) Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(value, left);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, TweensAreFoundByTargetAndId) {
    engine::testing::Harness harness;
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    Subject sa, sb, sid;
    sa.To(1, 1)->SetTarget(a);
    sa.To(1, 1)->SetTarget(a);
    sb.To(1, 1)->SetTarget(b);
    sid.To(1, 1)->SetId("pulse");
    Runtime::Step(0.25f);
    // These calls return how many tweens they acted on.
    EXPECT_EQ(Tweens::Pause(a), 2);
    // A paused tween does not count as tweening unless the second argument asks for paused ones
    // too.
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(a, true));
    EXPECT_EQ(Tweens::Play(a), 2);
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_EQ(Tweens::Kill(a), 0);
    // Killing with true takes the value to its end first, unlike the plain kills above.
    EXPECT_EQ(Tweens::Kill("pulse", true), 1);
    EXPECT_FLOAT_EQ(sid.value, 1);
    EXPECT_EQ(Tweens::Complete(b), 1);
    EXPECT_FLOAT_EQ(sb.value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, AThrowingCallbackKillsOnlyItsTween) {
    engine::testing::Harness harness;
    testsupport::LogCapture log;
    Subject bad, good;
    bad.To(1, 1)->OnUpdate([] { throw std::runtime_error("boom"); });
    good.To(1, 0.5f);
    // Two steps are needed: the first makes the callback throw, and the second would log the
    // message again if the tween had survived. It also brings the good tween to its end at 0.5 s.
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    EXPECT_EQ(log.Count("tween callback failed: boom"), 1);
    EXPECT_FLOAT_EQ(good.value, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(Tween, TweensStartedByACallbackMoveFromTheNextFrame) {
    engine::testing::Harness harness;
    Subject first, second;
    // The second tween is created while the tweens are being advanced. If it took part in that
    // same pass it would already stand at 0.5 after the first step.
    first.To(1, 0.25f)->SetEase(Ease::Linear).OnComplete([&] { second.To(1, 0.5f)->SetEase(Ease::Linear); });
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(second.value, 0);
    Runtime::Step(0.25f);
    EXPECT_FLOAT_EQ(second.value, 0.5f);
}

TEST(Tween, ZeroDurationCompletesInItsFirstStep) {
    engine::testing::Harness harness;
    Subject s;
    int completes = 0;
    s.To(3, 0)->OnComplete([&] { ++completes; });
    // Even a step of no length completes the tween, so an end at zero duration does not depend on
    // time passing, nor on a division by the duration.
    Runtime::Step(0.0f);
    EXPECT_FLOAT_EQ(s.value, 3);
    EXPECT_EQ(completes, 1);
}

TEST(Tween, EasesByCurveAndByFunction) {
    engine::testing::Harness harness;
    Subject curved, stepped;
    // A curve over 0..2 s of its own: the tween maps its progress onto the curve's span.
    curved.To(10, 1)->SetEase(engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}));
    // The function gets progress from 0 to 1 and returns the share of the way to go, so at 0.5 the
    // value jumps straight to 10.
    stepped.To(10, 1)->SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    EXPECT_NEAR(curved.value, 10, 1e-4f);  // the curve's peak sits half-way
    EXPECT_FLOAT_EQ(stepped.value, 10);
    Runtime::Step(0.25f);
    Runtime::Step(0.25f);
    // Full progress maps to 2 s on the curve, where its value is 0. The ease decides where the
    // tween ends, even though the end value passed in is 10.
    EXPECT_NEAR(curved.value, 0, 1e-4f);
}

TEST(Tween, TheResetWorldHasNoTweens) {
    engine::testing::Harness harness;
    Subject s;
    s.To(1, 1);
    // A tween counts as active from its creation, before any step.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // The reset drops the tween without completing it, so the value stays at 0 even after later
    // steps.
    Runtime::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Runtime::Step(0.5f);
    EXPECT_FLOAT_EQ(s.value, 0);
}

} // namespace
