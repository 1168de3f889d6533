/*
 * Plays animation clips on real game objects and checks the transform values, active flags and
 * messages they produce. Time moves only through explicit runtime steps, by default a quarter
 * second each, so a clip's position follows from the number of steps since it was played. Most
 * tests share a fixture of harness, object and Animation component, and a clip that moves x by 10
 * over one second, so x / 10 is the clip's time. The later tests attach behaviours that register
 * messages, which the clip's events then call by name.
 */
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Runtime;
using engine::WrapMode;

// x from 0 to 10 over 1 s.
std::shared_ptr<AnimationClip> Slide(WrapMode mode = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>("slide");
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 10));
    clip->wrapMode = mode;
    return clip;
}

// Members are built in the order declared: the harness must come first, since the object and its
// component are created inside it. It is also destroyed last.
struct Animated {
    engine::testing::Harness harness;
    engine::GameObject* go = engine::GameObject::Create("Animated");
    engine::Animation* animation = go->AddComponent<engine::Animation>();
    float X() const { return go->GetTransform()->LocalPosition().x; }
};

// The default of 0.25 s is exact in binary, so four steps add up to exactly 1 and keys or events
// at quarter seconds are met without rounding.
void Steps(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) Runtime::Step(dt);
}

TEST(Animation, WrapModesDecideWhatFollowsTheEnd) {
    struct Case { WrapMode mode; float at1_25; float at2_5; bool playingAfter; };
    // The samples fall at 1.25 s and 2.5 s. Loop wraps them to 0.25 and 0.5, giving 2.5 and 5.
    // PingPong runs back at 1.25, so it reads 0.75 and gives 7.5, and is on its way forward again
    // at 2.5. Once and ClampForever both hold 10 and differ only in whether the clip still counts
    // as playing.
    const Case cases[] = {
        {WrapMode::Once, 10, 10, false},
        {WrapMode::Loop, 2.5f, 5, true},
        {WrapMode::PingPong, 7.5f, 5, true},
        {WrapMode::ClampForever, 10, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Animated a;
        a.animation->AddClip(Slide(c.mode), "slide");
        ASSERT_TRUE(a.animation->Play("slide"));
        Steps(2);
        EXPECT_NEAR(a.X(), 5, 1e-4f);
        Steps(3);
        EXPECT_NEAR(a.X(), c.at1_25, 1e-4f);
        Steps(5);
        EXPECT_NEAR(a.X(), c.at2_5, 1e-4f);
        EXPECT_EQ(a.animation->IsPlaying("slide"), c.playingAfter);
    }
}

TEST(Animation, PlayStopsTheOthersAndDoesNotRewindAPlayingClip) {
    Animated a;
    auto grow = std::make_shared<AnimationClip>("grow");
    grow->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 1, 1, 3));
    a.animation->AddClip(Slide(), "slide");
    a.animation->AddClip(grow, "grow");
    EXPECT_EQ(a.animation->GetClipCount(), 2);
    a.animation->Play("slide");
    Steps(2);
    a.animation->Play("slide");
    Steps(1);
    // Three steps in all give 0.75 s and x = 7.5; a rewind at the second Play would have left x at
    // 2.5.
    EXPECT_NEAR(a.X(), 7.5f, 1e-4f);
    a.animation->Play("grow");
    EXPECT_FALSE(a.animation->IsPlaying("slide"));
    Steps(2);
    // Stopping a clip leaves its last value in place: x stays where the slide was cut off, while
    // the scale reaches 2, halfway from 1 to 3.
    EXPECT_NEAR(a.X(), 7.5f, 1e-4f);
    EXPECT_NEAR(a.go->GetTransform()->LocalScale().y, 2, 1e-4f);
    EXPECT_FALSE(a.animation->Play("missing"));
    a.animation->Stop();
    EXPECT_FALSE(a.animation->IsPlaying());
}

TEST(Animation, TheDefaultClipPlaysWhenEnabledAndFollowsScaledTime) {
    engine::testing::Harness harness;
    auto* go = engine::GameObject::Create("Auto");
    // The clip has to be assigned before the component is first enabled, because enabling is what
    // starts it; no call to Play follows.
    go->SetActive(false);
    auto* animation = go->AddComponent<engine::Animation>();
    animation->clip = Slide(WrapMode::Loop);
    go->SetActive(true);
    EXPECT_TRUE(animation->IsPlaying());
    engine::Time::SetTimeScale(0);
    Steps(2);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 0);
    engine::Time::SetTimeScale(1);
    Steps(2);
    // Half a second at scale 1 gives 5: the two steps taken at scale 0 added nothing to the clip's
    // time.
    EXPECT_NEAR(go->GetTransform()->LocalPosition().x, 5, 1e-4f);
}

// Records the messages that the clip's events send.
class Listener : public engine::Behaviour {
public:
    std::vector<std::string> heard;
    void Awake() override {
        // The registered name must match the one given to AddEvent, and the event's text arrives
        // as the argument.
        RegisterMessage("OnHit", [this](const std::string& arg) { heard.push_back("hit " + arg); });
        RegisterMessage("OnEnd", [this](const std::string&) { heard.push_back("end"); });
    }
};

TEST(Animation, ChildPathsActiveFlagsAndEvents) {
    Animated a;
    auto* icon = engine::GameObject::Create("Icon", engine::GameObject::Create("Panel", a.go));
    auto* listener = a.go->AddComponent<Listener>();
    auto clip = std::make_shared<AnimationClip>("blink");
    // The path starts below the animated object, so its own name is left out. The step tangents
    // hold the flag at 1 until 0.5 s and at 0 from there, with no values in between.
    clip->SetCurve("Panel/Icon", AnimatedProperty::Active,
                   AnimationCurve({{0, 1, 0, AnimationCurve::kStep}, {0.5f, 0, AnimationCurve::kStep, 0}, {1, 0}}));
    clip->SetCurve("Panel/Icon", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 90));
    clip->AddEvent(0.5f, "OnHit", "first");
    clip->AddEvent(1, "OnEnd");
    // Added last but due first: events are expected in order of time, not in the order they were
    // added.
    clip->AddEvent(0, "OnHit", "start");
    clip->wrapMode = WrapMode::Loop;
    a.animation->AddClip(clip, "blink");
    a.animation->Play("blink");
    Steps(1);
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_NEAR(icon->GetTransform()->LocalEulerAngles().z, 22.5f, 1e-3f);
    Steps(2);
    EXPECT_FALSE(icon->ActiveSelf());
    Steps(2);  // 1.25: the second loop has begun
    // The loop has to reach the icon while it is inactive, or it could not switch it on again.
    EXPECT_TRUE(icon->ActiveSelf());
    // The end event at exactly 1 s is heard once, and the event at 0 is heard again as the second
    // loop starts.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"hit start", "hit first", "end", "hit start"}));
}

// Destroys its own object on the first event it hears.
class SelfDestroyer : public engine::Behaviour {
public:
    // Points at a counter owned by the test, so the count can be read after this component is
    // gone. It must be set before the first event, which writes through it.
    int* heard = nullptr;
    void Awake() override {
        RegisterMessage("OnHit", [this](const std::string&) {
            // Counts before destroying: the call below takes this component down with its object,
            // so no member may be used after it.
            ++*heard;
            engine::Object::DestroyImmediate(GetGameObject());
        });
    }
};

TEST(Animation, AnEventThatDestroysTheObjectEndsTheStepWithoutTouchingIt) {
    Animated a;
    int heard = 0;
    a.go->AddComponent<SelfDestroyer>()->heard = &heard;
    auto clip = Slide();
    clip->AddEvent(0.1f, "OnHit");
    clip->AddEvent(0.2f, "OnHit");  // due in the same step as the first
    a.animation->AddClip(clip, "slide");
    a.animation->Play("slide");
    // The first step covers 0 to 0.25 s, where both events are due; the second shows that the
    // runtime carries on without the object. From here the fixture's object and animation pointers
    // must not be used, so the check reads only the local counter.
    Steps(2);
    EXPECT_EQ(heard, 1);
}

} // namespace
