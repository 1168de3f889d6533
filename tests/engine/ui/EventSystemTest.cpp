/*
 * Drives the event system with simulated fingers and a mouse and checks which objects hear which
 * events. Most tests build a small canvas, run a frame, send input through the Harness or Input,
 * and then read what the handlers noted. Recorder and PressOnly write to one static journal, which
 * SetUp empties before each test, while other handlers keep their own counters. The cases cover
 * the order of hits, masks, taps against drags, several pointers, destroyed objects, and handlers
 * that throw or are added during a call.
 */
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/device/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIBuilder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Writes every event it gets as "<object>:<event>" into a shared journal.
class Recorder : public Behaviour,
                 public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                 public IPointerUpHandler, public IPointerClickHandler, public IInitializePotentialDragHandler,
                 public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    // Static, so entries from different objects stand in the order they happened. It outlives each
    // test and has to be cleared by SetUp, or by the test itself between its steps.
    static inline std::vector<std::string> journal;
    // The name is copied into the entry, so the journal can still be read after the object has
    // been destroyed.
    void Note(const char* what) { journal.push_back(GetGameObject()->Name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("potential"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnScroll(PointerEventData&) override { Note("scroll"); }
};

// Takes presses and clicks, not drags: a button.
class PressOnly : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Uses Recorder's journal, so Count and the clearing in SetUp cover both classes.
    void Note(const char* what) { Recorder::journal.push_back(GetGameObject()->Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
};

// Only takes clicks, so that drags and presses go past it.
class ClickOnly : public Behaviour, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Compares whole entries, so the object's name and the event must both match. Each comparison adds
// 0 or 1.
int Count(const std::string& entry) {
    int n = 0;
    for (const auto& e : Recorder::journal) n += e == entry;
    return n;
}

class EventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::journal.clear(); }
    // A member of the fixture, so each test gets a fresh one, built before SetUp runs.
    engine::testing::Harness game;
};

// The reference screen is 720 x 1280 at scale 1: canvas units are screen pixels and the canvas
// centre is the screen point (360, 640).
constexpr Vector2 kCentre{360, 640};

TEST_F(EventSystemTest, TheHigherSortingOrderTakesATapUnlessItsGroupLetsRaycastsThrough) {
    struct Case { bool topBlocks; const char* winner; };
    const Case cases[] = {{true, "Top"}, {false, "Bottom"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winner);
        // SetUp clears the journal just once per test, and the size check below needs the second
        // case to start from nothing.
        Recorder::journal.clear();
        GameObject* low = ui::MakeCanvasRoot("Low", 10);
        GameObject* high = ui::MakeCanvasRoot("High", 20);
        // The higher canvas is made first, so hierarchy order alone would pick the other one.
        ui::MakeImage(high, "Top", "", {}, {200, 200})->AddComponent<Recorder>();
        ui::MakeImage(low, "Bottom", "", {}, {200, 200})->AddComponent<Recorder>();
        // With blocking off, the group's images are passed over by the raycast and the tap goes on
        // to the canvas with order 10.
        high->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.topBlocks);
        game.Frames(1);
        game.Tap(kCentre);
        EXPECT_EQ(Count(std::string(c.winner) + ":click"), 1);
        // The size counts the entries of both images, so six also proves that the losing image
        // heard nothing and that no drag event crept in.
        EXPECT_EQ(Recorder::journal.size(), 6u) << "enter, down, potential, up, click, exit: "
                                                << ::testing::PrintToString(Recorder::journal);
        // Both canvases must be gone before the next case, or the first pair, still at the same
        // place, would compete for its tap. The frame that follows lets the destruction take
        // effect.
        Object::Destroy(low);
        Object::Destroy(high);
        game.Frames(1);
    }
}

TEST_F(EventSystemTest, RaycastAllListsEveryHitTopmostFirstAndWithinACanvasTheLastDrawnFirst) {
    GameObject* back = ui::MakeCanvasRoot("Back", -5);
    GameObject* front = ui::MakeCanvasRoot("Front", 5);
    ui::MakeImage(back, "BackA", "", {}, {300, 300});
    ui::MakeImage(back, "BackB", "", {}, {300, 300});
    ui::MakeImage(front, "FrontA", "", {}, {300, 300});
    // Kept as the parent of the next image. A child is drawn after its parent, so FrontBChild has
    // to come before FrontB in the hits.
    GameObject* frontB = ui::MakeImage(front, "FrontB", "", {}, {300, 300});
    ui::MakeImage(frontB, "FrontBChild", "", {}, {50, 50});
    // Spans x from 275 to 325 around the canvas centre, so the pointer at the centre misses it.
    ui::MakeImage(front, "Elsewhere", "", {300, 0}, {50, 50});
    // Drawn last of all and right under the pointer, yet absent from the hits because it is no
    // raycast target.
    ui::MakeImage(front, "NoTarget", "", {}, {300, 300})->GetComponent<Image>()->SetRaycastTarget(false);
    game.Frames(1);

    PointerEventData data;
    data.position = kCentre;
    std::vector<RaycastResult> hits;
    // Asks for the hits directly, without sending any event. The position is all that the test
    // fills in.
    EventSystem::current()->RaycastAll(data, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->Name());
    // Canvas order decides first, 5 before -5, and within each canvas the drawing order is
    // reversed.
    EXPECT_EQ(names, (std::vector<std::string>{"FrontBChild", "FrontB", "FrontA", "BackB", "BackA"}));
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[4].sortingOrder, -5);
    EXPECT_EQ(hits[2].index, 2);
}

TEST_F(EventSystemTest, MasksAndClippingKeepPointersOutsideTheirArea) {
    GameObject* below = ui::MakeCanvasRoot("Below", 0);
    ui::MakeImage(below, "Backdrop", "", {}, {720, 1280})->AddComponent<Recorder>();
    GameObject* above = ui::MakeCanvasRoot("Above", 1);
    GameObject* masked = ui::MakeImage(above, "Masked", "", {-200, 0}, {100, 100});
    masked->AddComponent<Mask>();
    // The mask's own image takes no pointers, so a tap inside it can count for Wide alone. The
    // area must still limit the child although its image is no target.
    masked->GetComponent<Image>()->SetRaycastTarget(false);
    ui::MakeImage(masked, "Wide", "", {}, {300, 100})->AddComponent<Recorder>();
    GameObject* clipped = ui::MakeRect(above, "Clipped", {200, 0}, {100, 100});
    clipped->AddComponent<RectMask2D>();
    ui::MakeImage(clipped, "Long", "", {}, {100, 300})->AddComponent<Recorder>();
    game.Frames(1);

    game.Tap({160, 640});  // inside the mask
    // The mask covers x from 110 to 210 and Wide runs from 10 to 310, so x = 260 is on the child
    // but outside the mask, and the tap falls through to the backdrop.
    game.Tap({260, 640});  // on the wide child, outside its mask
    game.Tap({560, 640});  // inside the clipping rectangle
    game.Tap({560, 800});  // on the long child, outside its clipping
    EXPECT_EQ(Count("Wide:click"), 1);
    EXPECT_EQ(Count("Long:click"), 1);
    EXPECT_EQ(Count("Backdrop:click"), 2);
}

TEST_F(EventSystemTest, ADragPastTheThresholdSendsNoClick) {
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* handle = ui::MakeImage(canvas, "Handle", "", {}, {400, 400});
    handle->AddComponent<Recorder>();
    game.Frames(1);
    // 10 px at 160 dpi: 20 px on the 320 dpi default phone.
    EXPECT_FLOAT_EQ(EventSystem::current()->DragThresholdPixels(), 20);

    // Moves 15 pixels, less than the threshold of 20, so the press stays a tap.
    game.Drag(kCentre, kCentre + Vector2(15, 0), 0.1f);
    EXPECT_EQ(Count("Handle:click"), 1) << "a jitter below the threshold is still a tap";
    EXPECT_EQ(Count("Handle:begin"), 0);

    // Drops the click of the first gesture, so the counts below belong to the long drag alone.
    Recorder::journal.clear();
    // The handle is 400 high and the finger ends 120 above its centre, still on the handle. The
    // missing click therefore comes from the drag and not from leaving the object.
    game.Drag(kCentre, kCentre + Vector2(0, 120), 0.1f);
    EXPECT_EQ(Count("Handle:click"), 0);
    EXPECT_EQ(Count("Handle:begin"), 1);
    EXPECT_GE(Count("Handle:drag"), 1);
    EXPECT_EQ(Count("Handle:end"), 1);
    // The handle takes both the press and the drag, and still gets exactly one release.
    EXPECT_EQ(Count("Handle:up"), 1);
}

TEST_F(EventSystemTest, APressThatBecomesADragLetsGoOfTheButtonUnderIt) {
    // A list that scrolls by drags, with a pressable row: as a button in a scroll view.
    class DragOnly : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    public:
        int begins = 0, ends = 0;
        void OnBeginDrag(PointerEventData&) override { ++begins; }
        void OnDrag(PointerEventData&) override {}
        void OnEndDrag(PointerEventData&) override { ++ends; }
    };
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* list = ui::MakeImage(canvas, "List", "", {}, {400, 600});
    auto* scroller = list->AddComponent<DragOnly>();
    // PressOnly has no drag handlers, so the search for one goes past the row to its parent, the
    // list. A Recorder here would have taken the drag itself.
    ui::MakeImage(list, "Item", "", {}, {400, 100})->AddComponent<PressOnly>();
    game.Frames(1);
    // Starts on the row, which spans 50 units above and below the centre, and ends 200 above,
    // still on the list.
    game.Drag(kCentre, kCentre + Vector2(0, 200), 0.2f);
    EXPECT_EQ(scroller->begins, 1) << "drags go to the first drag handler up the chain";
    EXPECT_EQ(scroller->ends, 1);
    EXPECT_EQ(Count("Item:down"), 1);
    // The count is read after the finger has lifted, so it also shows that lifting sends no second
    // release to the row.
    EXPECT_EQ(Count("Item:up"), 1) << "the row lets go as soon as the drag starts";
    EXPECT_EQ(Count("Item:click"), 0);
    game.Tap(kCentre);
    EXPECT_EQ(Count("Item:click"), 1) << "a tap on the row still reaches it";
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerUpTheParentChain) {
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* panel = ui::MakeImage(canvas, "Panel", "", {}, {400, 400});
    panel->AddComponent<Recorder>();
    GameObject* icon = ui::MakeImage(panel, "Icon", "", {}, {100, 100});
    // The topmost hit at the centre, but neither it nor the icon has a handler, so the events
    // climb two levels to the panel.
    ui::MakeImage(icon, "Glyph", "", {}, {50, 50});
    game.Frames(1);
    game.Tap(kCentre);
    EXPECT_EQ(Count("Panel:down"), 1);
    EXPECT_EQ(Count("Panel:click"), 1);
    // The pointer is over three nested objects, but the panel is entered once and not once per
    // child.
    EXPECT_EQ(Count("Panel:enter"), 1);
    EXPECT_EQ(Count("Panel:exit"), 1) << "a finger that lifts leaves what it touched";
}

TEST_F(EventSystemTest, SeveralFingersPressSeveralObjectsAtOnce) {
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    ui::MakeImage(canvas, "Left", "", {-200, 0}, {200, 200})->AddComponent<Recorder>();
    ui::MakeImage(canvas, "Right", "", {200, 0}, {200, 200})->AddComponent<Recorder>();
    game.Frames(1);
    // Both touches are given before a frame runs, so one frame has to handle two new fingers. The
    // ids keep their presses apart.
    Input::TouchDown(1, {160, 640});
    Input::TouchDown(2, {560, 640});
    game.Frames(1);
    EXPECT_EQ(Count("Left:down"), 1);
    EXPECT_EQ(Count("Right:down"), 1);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(1));
    // Lifting finger 2 must finish the press of that finger alone: Right gets its click while Left
    // stays pressed.
    Input::TouchUp(2, {560, 640});
    game.Frames(1);
    EXPECT_EQ(Count("Right:click"), 1);
    EXPECT_EQ(Count("Left:up"), 0) << "the other finger is still down";
    Input::TouchUp(1, {160, 640});
    game.Frames(1);
    EXPECT_EQ(Count("Left:click"), 1);
}

TEST_F(EventSystemTest, ACancelledTouchReleasesWithoutAClick) {
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    ui::MakeImage(canvas, "Button", "", {}, {200, 200})->AddComponent<Recorder>();
    game.Frames(1);
    game.Press(kCentre);
    // The finger is still on the button, where lifting it would have been a click. A cancel ends
    // the press with a release but no click.
    Input::TouchCancel(0);
    game.Frames(1);
    EXPECT_EQ(Count("Button:up"), 1);
    EXPECT_EQ(Count("Button:click"), 0);
}

TEST_F(EventSystemTest, AnObjectDestroyedWhilePressedHearsNothingMore) {
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* button = ui::MakeImage(canvas, "Button", "", {}, {200, 200});
    button->AddComponent<Recorder>();
    game.Frames(1);
    game.Press(kCentre);
    // Destroyed between press and release, when the event system has already noted the button as
    // pressed. The frame after it lets the destruction take effect before the finger lifts.
    Object::Destroy(button);
    game.Frames(1);
    game.Release(kCentre);
    EXPECT_EQ(Count("Button:up"), 0);
    EXPECT_EQ(Count("Button:click"), 0);
}

TEST_F(EventSystemTest, TheMouseHoversClicksAndScrollsWithoutAFinger) {
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    ui::MakeImage(canvas, "Button", "", {}, {200, 200})->AddComponent<Recorder>();
    game.Frames(1);
    Input::MouseMove(kCentre);
    game.Frames(1);
    // Compares the whole journal, so moving the mouse must cause the enter and nothing else, no
    // press in particular.
    EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"Button:enter"}));
    Input::MouseButton(0, true);
    game.Frames(1);
    // The button's release and the scroll are given in the same frame, and neither may swallow the
    // other.
    Input::MouseButton(0, false);
    Input::Scroll({0, 1});
    game.Frames(1);
    EXPECT_EQ(Count("Button:click"), 1);
    EXPECT_EQ(Count("Button:scroll"), 1);
    EXPECT_EQ(Count("Button:exit"), 0) << "the mouse still rests on it";
    Input::MouseMove({10, 10});
    game.Frames(1);
    EXPECT_EQ(Count("Button:exit"), 1);
}

TEST_F(EventSystemTest, AFingerTapLeavesNoHoverBehind) {
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    ui::MakeImage(canvas, "Button", "", {}, {200, 200})->AddComponent<Recorder>();
    game.Frames(1);
    game.Tap(kCentre);
    // Gives a hover left behind by the finger three frames in which to show up as a second enter.
    game.Frames(3);
    EXPECT_EQ(Count("Button:enter"), 1);
    EXPECT_EQ(Count("Button:exit"), 1);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, ExecuteEventsForwardsToEnabledHandlersAndSurvivesOneThatThrows) {
    class Thrower : public Behaviour, public IPointerClickHandler {
    public:
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    // Set up before the events are sent, so that it catches the message of the exception thrown
    // below.
    testsupport::LogCapture log;
    GameObject* target = GameObject::Create("Target");
    // Added before the counting handler, so its exception comes first and would keep the count at
    // 0 if it ended the call.
    target->AddComponent<Thrower>();
    auto* counted = target->AddComponent<ClickOnly>();
    auto* disabled = target->AddComponent<ClickOnly>();
    disabled->SetEnabled(false);
    GameObject* child = GameObject::Create("Child", target);
    PointerEventData data;
    // Merely looks up the parent chain for an object with a handler. Nothing is called, which is
    // why the count below is 1 and not 2.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(child), target);
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, data, ExecuteEvents::pointerClickHandler), target);
    EXPECT_EQ(counted->clicks, 1);
    EXPECT_EQ(disabled->clicks, 0);
    EXPECT_EQ(log.Count("boom"), 1);
    // Execute looks at the given object alone and does not climb, so for the child, which has no
    // handler, it returns false.
    EXPECT_FALSE(ExecuteEvents::Execute(child, data, ExecuteEvents::pointerClickHandler));
    BaseEventData notPointer;
    // The result is true because the target has handlers for the event, although none is called
    // with data of the wrong type. It tells that handlers were found, not that they ran.
    EXPECT_TRUE(ExecuteEvents::Execute(target, notPointer, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(counted->clicks, 1) << "a pointer event without pointer data reaches nobody";
}

TEST_F(EventSystemTest, EventTriggerCallsTheEntriesOfTheEventInOrderAndTakesNewEntries) {
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    auto* trigger = ui::MakeImage(canvas, "Button", "", {}, {200, 200})->AddComponent<EventTrigger>();
    std::vector<std::string> calls;
    trigger->Add(EventTriggerType::PointerClick, [&](BaseEventData&) { calls.push_back("click 1"); });
    trigger->Add(EventTriggerType::PointerDown, [&](BaseEventData&) {
        calls.push_back("down");
        // Adds to the list of entries while that list is being gone through. The new entry must
        // neither run in the same event nor upset the calls still to come.
        trigger->Add(EventTriggerType::PointerDown, [&](BaseEventData&) { calls.push_back("late down"); });
    });
    EventTrigger::Entry second;
    second.eventID = EventTriggerType::PointerClick;
    second.callback.Add([&](BaseEventData& data) {
        calls.push_back("click 2");
        // The callback is declared with the base type, but a pointer event still passes its full
        // pointer data, which a cast can get back.
        EXPECT_NE(dynamic_cast<PointerEventData*>(&data), nullptr);
    });
    // An entry put straight into the list works like one made by Add and runs in its place there,
    // after the first click entry.
    trigger->triggers.push_back(std::move(second));
    game.Frames(1);
    game.Tap(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "click 1", "click 2"}));
    calls.clear();
    game.Tap(kCentre);
    // The second tap runs the late entry added by the first. It also adds another one, which again
    // has to wait for the next press.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "late down", "click 1", "click 2"}));
}

TEST_F(EventSystemTest, EveryCanvasSceneHasOneEventSystem) {
    // Holds because the fixture makes no canvas of its own. The first canvas root brings the event
    // system, and the second finds it already there.
    EXPECT_EQ(EventSystem::current(), nullptr);
    ui::MakeCanvasRoot("A");
    ui::MakeCanvasRoot("B");
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(FindObjectsOfType<EventSystem>().size(), 1u);
}

} // namespace
