/*
 * Drives click, press and contact wiring through a simulated screen: the tests build the Buttons
 * fixture, add handlers to its buttons or to a loose piece, then tap by name or call a forwarder
 * directly. Results are read from local counters and from the log, which the static hooks
 * OnClickGo and OnDownGo fill. Two static gates decide what gets through: CanUseClick for clicks,
 * and CanControl by object and event kind. As hooks and gates are shared by the whole program, the
 * fixture puts them back when it goes.
 */
#include "framework/EventTriggerListener.h"
#include "framework/MonoEventComponent.h"
#include "framework/PointItemEventTrigger.h"
#include "framework/Collision2DCallBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ControlBuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
using engine::EventTriggerType;
using fw::MonoEventComponent;

// The launcher's persistent object and a canvas with two buttons, tapped like a player does.
struct Buttons {
    // Members are initialised in the order they are declared, so the harness has to stay first:
    // the objects below are created while it is already up.
    engine::testing::Harness harness{{.scene = "", .dt = 0.05f}};
    engine::GameObject* gameManager = engine::GameObject::Create("GameManager");
    engine::GameObject* canvas = engine::ui::MakeCanvasRoot("UIMain");
    engine::GameObject* play = engine::ui::MakeImage(canvas, "PlayBtn", "", {0, 200}, {240, 100});
    engine::GameObject* home = engine::ui::MakeImage(canvas, "HomeBtn", "", {0, -200}, {240, 100});
    // Asked for after GameManager has been created, because the component is expected to sit on
    // that very object.
    MonoEventComponent* events = MonoEventComponent::Instance();
    std::vector<std::string> log;

    Buttons() {
        harness.Frames(1);
        // Both hooks capture this fixture and write to its log, so they may not stay set once it
        // is gone.
        MonoEventComponent::OnClickGo = [this](engine::GameObject* go) { log.push_back("click " + go->Name()); };
        MonoEventComponent::OnDownGo = [this](engine::GameObject* go) { log.push_back("down " + go->Name()); };
    }
    // The hooks are statics and would outlive the fixture; left set, a tap in the next test would
    // write into a destroyed log. The gates go back to open: clicks allowed and no filter.
    ~Buttons() {
        MonoEventComponent::CanUseClick = true;
        MonoEventComponent::CanControl = nullptr;
        MonoEventComponent::OnClickGo = nullptr;
        MonoEventComponent::OnDownGo = nullptr;
    }
    // The look-up result is dereferenced without a check, so the name has to belong to an object
    // that is on screen.
    engine::Vector2 At(const std::string& name) { return *harness.ScreenPointOf(name); }
    // Reading x is enough, as the tests scale x and y alike.
    float ScaleOf(engine::GameObject* go) { return go->GetTransform()->LocalScale().x; }
    // Holds a press on the object past its feedback tween, then the release: the scales after each.
    std::pair<float, float> PressAndRelease(engine::GameObject* go) {
        harness.Press(At(go->Name()));
        harness.Step(0.3f);
        const float pressed = ScaleOf(go);
        harness.Release(At(go->Name()));
        harness.Step(0.3f);
        return {pressed, ScaleOf(go)};
    }
};

TEST(MonoEventComponent, LivesOnTheGameManagerObject) {
    Buttons b;
    EXPECT_EQ(b.events->GetGameObject(), b.gameManager);
    EXPECT_EQ(MonoEventComponent::Instance(), b.events);
    b.events->AddClickTrigger(nullptr, [] {});  // nothing for no object
}

TEST(MonoEventComponent, APressShrinksTheButtonAndSpringsBackEvenWhileClicksAreBlocked) {
    Buttons b;
    b.play->GetTransform()->SetLocalScale({1.2f, 1.2f, 1});
    int clicks = 0;
    b.events->AddClickTrigger(b.play, [&] { ++clicks; });
    b.play->GetTransform()->SetLocalScale({2, 2, 1});  // rescaled later: it springs back to 1.2

    // The closed gate holds back the handler and the click hook but not the press feedback, which
    // is why the scales are still measured.
    MonoEventComponent::CanUseClick = false;
    const auto [pressed, released] = b.PressAndRelease(b.play);
    // While held, the button has 0.95 of the scale it had when the trigger was added: 1.2 * 0.95 =
    // 1.14. Working from the later scale of 2 would give 1.9.
    EXPECT_NEAR(pressed, 1.14f, 1e-4);
    EXPECT_NEAR(released, 1.2f, 1e-4);
    EXPECT_EQ(clicks, 0);
    // Empty also means that pressing a button with a click trigger does not call OnDownGo.
    EXPECT_TRUE(b.log.empty());

    MonoEventComponent::CanUseClick = true;
    // Opening the gate is enough; the trigger added earlier works again without being rewired.
    b.harness.Tap(b.At("PlayBtn"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.log, (std::vector<std::string>{"click PlayBtn"}));
}

TEST(MonoEventComponent, ASecondClickTriggerReplacesTheFirst) {
    Buttons b;
    std::vector<std::string> ran;
    b.events->AddClickTrigger(b.play, [&] { ran.push_back("first"); });
    b.events->AddClickTrigger(b.play, [&] { ran.push_back("second"); });
    b.harness.Tap(b.At("PlayBtn"));
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    // Half a second gives the feedback of both calls time to finish before the scale is read.
    b.harness.Step(0.5f);
    EXPECT_NEAR(b.ScaleOf(b.play), 1, 1e-4);  // feedback entries accumulate but share one scale
}

// A button whose click wires it anew (a start button that becomes a continue button) replaces the
// handler that is running: the old one must finish safely, and the next click runs the new one.
TEST(MonoEventComponent, AClickHandlerMayReplaceItselfWhileItRuns) {
    Buttons b;
    std::vector<std::string> ran;
    // The inner lambda captures by reference what the outer one already holds by reference, so it
    // refers to the test's own variables and stays valid after the outer handler has been
    // replaced.
    b.events->AddClickTrigger(b.play, [&] {
        ran.push_back("start");
        b.events->AddClickTrigger(b.play, [&] { ran.push_back("continue"); });
    });
    b.harness.Tap(b.At("PlayBtn"));
    b.harness.Tap(b.At("PlayBtn"));
    EXPECT_EQ(ran, (std::vector<std::string>{"start", "continue"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"click PlayBtn", "click PlayBtn"})) << "the hook heard both";

    // The same for the forwarders: a callback that replaces itself.
    auto* piece = engine::GameObject::Create("Piece");
    int entered = 0;
    // The replacement uses only entered, a local of the test, so it needs nothing from the
    // callback it pushes out.
    b.events->AddCollisionEnter2DCallBack(piece, [&, piece](const engine::Collision2D&) {
        ++entered;
        b.events->AddCollisionEnter2DCallBack(piece, [&](const engine::Collision2D&) { entered += 10; });
    });
    // The forwarder is called by hand, with no physics involved; an empty collision will do
    // because neither callback reads it.
    auto* forwarder = piece->GetComponent<fw::Collision2DCallBack>();
    forwarder->OnCollisionEnter2D(engine::Collision2D{});
    forwarder->OnCollisionEnter2D(engine::Collision2D{});
    // The first call adds 1 and swaps the callback, the second adds 10. A result of 2 would mean
    // the old callback had run twice.
    EXPECT_EQ(entered, 11);
    auto* listener = fw::EventTriggerListener::Get(b.home);
    int listened = 0;
    // Here the swap is a plain assignment to the listener's field, made from inside the call that
    // runs it.
    listener->onClick = [&, listener](engine::GameObject*) {
        ++listened;
        listener->onClick = [&](engine::GameObject*) { listened += 10; };
    };
    b.harness.Tap(b.At("HomeBtn"));
    b.harness.Tap(b.At("HomeBtn"));
    EXPECT_EQ(listened, 11);
}

TEST(MonoEventComponent, CanControlLetsOnlyTheTutorialsTargetThrough) {
    Buttons b;
    int plays = 0, homes = 0;
    b.events->AddClickTrigger(b.play, [&] { ++plays; });
    // The index 7 is handed back to the handler at the click, so one tap makes homes 7 and a
    // second would make it 14.
    b.events->AddClickTriggerNoTween(b.home, [&](int index) { homes += index; }, 7);
    engine::GameObject* target = b.home;
    // Returning true lets the event through. Only a click on HomeBtn passes, so the tap on PlayBtn
    // reaches neither its handler nor the click hook.
    MonoEventComponent::CanControl = [target](engine::GameObject* go, EventTriggerType kind) {
        return go == target && kind == EventTriggerType::PointerClick;
    };
    b.harness.Tap(b.At("PlayBtn"));
    b.harness.Tap(b.At("HomeBtn"));
    EXPECT_EQ(plays, 0);
    EXPECT_EQ(homes, 7);
    EXPECT_EQ(b.log, (std::vector<std::string>{"click HomeBtn"}));
    EXPECT_NEAR(b.ScaleOf(b.home), 1, 1e-6);  // without press feedback
}

TEST(MonoEventComponent, PlainPointerHandlersIgnoreTheClickGateButNotCanControl) {
    Buttons b;
    int downs = 0, ups = 0;
    b.events->AddPointerDown(b.play, [&](engine::BaseEventData&) { ++downs; }, true);
    b.events->AddPointerUp(b.play, [&](engine::BaseEventData&) { ++ups; });
    MonoEventComponent::CanUseClick = false;
    b.harness.Tap(b.At("PlayBtn"));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // The press reached OnDownGo although clicks are blocked. The fixture sets no hook for
    // releases, so the up shows only in its counter.
    EXPECT_EQ(b.log, (std::vector<std::string>{"down PlayBtn"}));
    // This filter refuses everything. The press of the second tap does not arrive, and downs stays
    // at 1.
    MonoEventComponent::CanControl = [](engine::GameObject*, EventTriggerType) { return false; };
    b.harness.Tap(b.At("PlayBtn"));
    EXPECT_EQ(downs, 1);
}

TEST(MonoEventComponent, EventTriggerEntriesCallTheHookOfTheirKind) {
    Buttons b;
    std::vector<std::string> ran;
    b.events->AddEventTrigger(b.play, EventTriggerType::PointerDown, [&](engine::BaseEventData&) { ran.push_back("down"); });
    // The index comes before the event kind and reaches the handler as its second argument, which
    // gives "up 4".
    b.events->AddEventTrigger(b.play, 4, EventTriggerType::PointerUp,
                              [&](engine::BaseEventData&, int index) { ran.push_back("up " + std::to_string(index)); });
    b.events->AddEventTrigger_NoGuideEvent(b.home, EventTriggerType::PointerClick,
                                           [&](engine::BaseEventData&) { ran.push_back("home"); });
    b.harness.Tap(b.At("PlayBtn"));
    b.harness.Tap(b.At("HomeBtn"));
    EXPECT_EQ(ran, (std::vector<std::string>{"down", "up 4", "home"}));
    // The indexed form always reports a click; the form for the guide's own taps reports nothing.
    EXPECT_EQ(b.log, (std::vector<std::string>{"down PlayBtn", "click PlayBtn"}));

    // The form that reports nothing still obeys the click gate, so this tap leaves the list at
    // three entries.
    MonoEventComponent::CanUseClick = false;
    b.harness.Tap(b.At("HomeBtn"));
    EXPECT_EQ(ran.size(), 3u);

    // Clearing first keeps only the new entry and its own press feedback.
    MonoEventComponent::CanUseClick = true;
    b.events->AddEventTrigger(b.play, EventTriggerType::PointerClick, [&](engine::BaseEventData&) { ran.push_back("only"); },
                              fw::SoundClassify::SeType::Button, false, true);
    // The earlier down and up entries are gone. The three that remain are the new click entry and
    // two for its press feedback.
    EXPECT_EQ(b.play->GetComponent<engine::EventTrigger>()->triggers.size(), 3u);
    b.harness.Tap(b.At("PlayBtn"));
    EXPECT_EQ(ran.back(), "only");
    // One tap adds one word, taking the total from 3 to 4; had the old entries survived, "down"
    // and "up 4" would have been added too.
    EXPECT_EQ(ran.size(), 4u);
}

TEST(MonoEventComponent, TheSlideTriggerScalesFromTheScaleTakenWhenAdded) {
    Buttons b;
    int clicks = 0;
    b.home->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    b.events->AddClickSlideTrigger(b.home, [&] { ++clicks; });
    const auto [pressed, released] = b.PressAndRelease(b.home);
    // 0.5 * 0.95 = 0.475. Feedback that assumed a normal scale of 1 would show 0.95 here.
    EXPECT_NEAR(pressed, 0.475f, 1e-4);
    EXPECT_NEAR(released, 0.5f, 1e-4);
    // A press held for the length of the feedback still counts as a click when it is let go on the
    // same object.
    EXPECT_EQ(clicks, 1);
}

TEST(MonoEventComponent, ContactCallbacksGoOnTheObjectsForwarderAndReplaceEachOther) {
    Buttons b;
    auto* piece = engine::GameObject::Create("Piece");
    int first = 0, second = 0;
    b.events->AddCollisionEnter2DCallBack(piece, [&](const engine::Collision2D&) { ++first; });
    b.events->AddCollisionEnter2DCallBack(piece, [&](const engine::Collision2D&) { ++second; });
    // An exit callback has to share the forwarder made for the enter callbacks and leave the
    // current one in place, so it is added before the enter call is tried.
    b.events->AddCollisionExit2DCallBack(piece, [&](const engine::Collision2D&) {});
    auto forwarders = piece->GetComponents<fw::Collision2DCallBack>();
    ASSERT_EQ(forwarders.size(), 1u);
    forwarders[0]->OnCollisionEnter2D(engine::Collision2D{});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(forwarders[0]->collision2DExitCallBack);
}

TEST(MonoEventComponent, AScrollViewReportsItsNormalizedPositionWhenItScrolls) {
    Buttons b;
    auto* view = engine::ui::MakeScrollView(b.canvas, "List", {0, 0}, {400, 300});
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    // The content is made taller than the view, 1200 against 300, so that there is something to
    // scroll.
    scroll->Content()->SetSizeDelta({400, 1200});
    b.harness.Frames(1);
    std::vector<engine::Vector2> positions;
    MonoEventComponent::SceneScrollRectOnValueChanged(scroll, [&](engine::Vector2 p) { positions.push_back(p); });
    // A null view has to be accepted quietly; there is nothing to listen to.
    MonoEventComponent::SceneScrollRectOnValueChanged(nullptr, [&](engine::Vector2) {});
    scroll->SetVerticalNormalizedPosition(0.25f);
    b.harness.Frames(2);
    ASSERT_FALSE(positions.empty());
    // Only the last report is compared, as the number of reports on the way is left open.
    EXPECT_NEAR(positions.back().y, 0.25f, 1e-3);
}

TEST(EventTriggerListener, EachObjectHasItsOwnListenerNamingIt) {
    Buttons b;
    auto* listener = fw::EventTriggerListener::Get(b.play);
    // Asking again returns the listener already on the object. A second one would not carry the
    // onClick set below.
    EXPECT_EQ(fw::EventTriggerListener::Get(b.play), listener);
    EXPECT_NE(fw::EventTriggerListener::Get(b.home), listener);
    std::vector<std::string> seen;
    listener->onClick = [&](engine::GameObject* go) { seen.push_back(go->Name()); };
    b.harness.Tap(b.At("PlayBtn"));
    // The second tap falls on a disabled listener, so seen ends with one name and not two.
    listener->isEnabled = false;
    b.harness.Tap(b.At("PlayBtn"));
    EXPECT_EQ(seen, (std::vector<std::string>{"PlayBtn"}));
}

} // namespace
