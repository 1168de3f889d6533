/*
 * Drives a tween in fixed steps of simulated time and checks its progress, the transform it moves
 * and the events it raises. Widget prepares an inactive object, fills in the tween's fields,
 * records both end events as text and then activates it. After that a test calls Play or
 * PlayReverse and advances the runtime with Steps. Progress runs from 0 to 1, and the step after
 * it reaches an end is the one that raises the event.
 */
#include "framework/TweenUGUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Runtime;
using engine::Vector3;
using fw::Tweenkind;
using fw::TweenUGUI;

// Ten steps make up the default run of one second, so tests use eleven to see the event as well.
constexpr float kDt = 0.1f;

// A widget set up as a scene would: fields first, then the object comes alive.
struct Widget {
    // Has to come first: the object below is created by a member initialiser and needs the engine
    // to be set up by then.
    engine::testing::Harness harness;
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Widget");
    TweenUGUI* tween = nullptr;
    std::vector<std::string> events;
    explicit Widget(Tweenkind kind, Vector3 from = {0, 0, 0}, Vector3 to = {100, 50, 0}, float seconds = 1) {
        // Kept inactive while the fields are filled in, so the tween can't start with its
        // defaults.
        go->SetActive(false);
        tween = go->AddComponent<TweenUGUI>();
        tween->tweenKind = kind;
        tween->StartPoint = from;
        tween->EndPoint = to;
        tween->TimeClamp = seconds;
        // The handlers hold this pointer, so a Widget must stay where it was built for as long as
        // its tween can raise events.
        tween->tickStartEvent.Add([this] { events.push_back("forward done"); });
        tween->tickEndEvent.Add([this] { events.push_back("reverse done"); });
        go->SetActive(true);
        Runtime::Step(kDt);  // Start
    }
    engine::RectTransform* Rect() const { return dynamic_cast<engine::RectTransform*>(go->GetTransform()); }
};

void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Step(kDt);
}

TEST(TweenUGUI, ReverseFromMidwayReturnsInTheTimeItTookAndRaisesOnlyItsEvent) {
    Widget w(Tweenkind::RectTransform);
    w.tween->Play();
    Steps(4);
    EXPECT_NEAR(w.tween->value_X, 0.4f, 1e-4f);
    EXPECT_NEAR(w.Rect()->AnchoredPosition().x, 40, 1e-3f);
    w.tween->PlayReverse();
    Steps(4);
    EXPECT_NEAR(w.Rect()->AnchoredPosition().x, 0, 1e-3f);
    EXPECT_TRUE(w.events.empty());
    Steps(1);  // the step that finds the progress at 0 raises the event
    EXPECT_EQ(w.events, (std::vector<std::string>{"reverse done"}));
    EXPECT_EQ(w.tween->value_X, 0);
}

TEST(TweenUGUI, PlayAfterARunStartsAgainAndReverseAfterACompletedRunTakesTheFullTime) {
    Widget w(Tweenkind::LocalPostion);
    w.tween->Play();
    Steps(11);
    EXPECT_EQ(w.events, (std::vector<std::string>{"forward done"}));
    EXPECT_EQ(w.tween->value_X, 1);
    w.tween->Play();  // back to the start point at its first step
    // No step has run since Play, so Play itself puts the object back at the start point.
    EXPECT_NEAR(w.go->GetTransform()->LocalPosition().x, 0, 1e-4f);
    Steps(11);
    w.tween->PlayReverse();
    Steps(5);
    EXPECT_NEAR(w.tween->value_X, 0.5f, 1e-4f);
    // Five of these steps bring the progress from 0.5 to 0, and the sixth raises the reverse
    // event.
    Steps(6);
    EXPECT_EQ(w.events, (std::vector<std::string>{"forward done", "forward done", "reverse done"}));
}

TEST(TweenUGUI, ScaleHalfWayWithALinearCurve) {
    Widget w(Tweenkind::LocalScale, {1, 1, 1}, {2, 2, 1});
    w.tween->Play();
    Steps(5);
    const Vector3 s = w.go->GetTransform()->LocalScale();
    EXPECT_NEAR(s.x, 1.5f, 1e-4f);
    EXPECT_NEAR(s.y, 1.5f, 1e-4f);
    EXPECT_NEAR(s.z, 1, 1e-4f);
}

TEST(TweenUGUI, RotationsWorldPositionsAndTheCurve) {
    Widget turn(Tweenkind::LocalRotation, {0, 0, 0}, {0, 0, 90});
    turn.tween->curveTest = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    turn.tween->Play();
    Steps(5);
    EXPECT_NEAR(turn.go->GetTransform()->LocalEulerAngles().z, 45, 1e-2f);
    EXPECT_TRUE(turn.tween->targetQuaternion == turn.go->GetTransform()->LocalRotation());
    // At the halfway point the eased curve and a straight line agree, so one more step is needed
    // to tell them apart: 0.648 of 90 is 58.3 degrees, where a linear run would give 54.
    Steps(1);
    EXPECT_NEAR(turn.go->GetTransform()->LocalEulerAngles().z, 90 * 0.648f, 1e-1f);  // 3t^2 - 2t^3 at 0.6
}

TEST(TweenUGUI, StoppingLeavesTheProgressAndAZeroTimeJumpsToTheEnd) {
    Widget w(Tweenkind::Transform);
    w.tween->Play();
    Steps(3);
    w.go->SetActive(false);
    // The object is inactive, so these steps must not move the progress on from 0.3.
    Steps(3);
    EXPECT_NEAR(w.tween->value_X, 0.3f, 1e-4f);
    w.go->SetActive(true);
    w.tween->PlayReverse();
    Steps(5);  // 0.3 s back, and the step that finds it there (give or take a float's rounding)
    EXPECT_EQ(w.events, (std::vector<std::string>{"reverse done"}));

    Widget instant(Tweenkind::Transform, {0, 0, 0}, {5, 0, 0}, 0);
    // With a run time of zero, Play reaches the end point and raises its event before it returns;
    // no step is needed.
    instant.tween->Play();
    EXPECT_FLOAT_EQ(instant.go->GetTransform()->Position().x, 5);
    EXPECT_EQ(instant.events, (std::vector<std::string>{"forward done"}));
}

TEST(TweenUGUI, PlaysOnStartWhenAsked) {
    engine::testing::Harness harness;
    auto* go = engine::GameObject::Create("Auto");
    go->SetActive(false);
    auto* tween = go->AddComponent<TweenUGUI>();
    tween->tweenKind = Tweenkind::LocalPostion;
    tween->EndPoint = {10, 0, 0};
    tween->playOnStart = true;
    go->SetActive(true);
    // The first step lets the tween start and the other five bring it halfway through its default
    // one-second run, to 5 of 10.
    Steps(6);
    EXPECT_NEAR(go->GetTransform()->LocalPosition().x, 5, 1e-3f);
}

} // namespace
