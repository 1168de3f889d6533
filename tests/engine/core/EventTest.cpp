#include "engine/core/Event.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/ListenerOwner.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

class Counter : public Behaviour {
public:
    int calls = 0;
};

struct PlainCounter : Trackable {
    int calls = 0;
};

// Every listener below reaches into its owner's memory when called: called after the owner is
// freed, the address sanitizer of the test build stops the test.
TEST(Event, ListenersOfEveryKindOfOwnerStopWhenTheOwnerDies) {
    engine::testing::Harness game;
    Event<int> event;
    auto* byRef = GameObject::Create("ByRef")->AddComponent<Counter>();
    auto* byPointer = GameObject::Create("ByPointer")->AddComponent<Counter>();
    auto plain = std::make_unique<PlainCounter>();
    auto shared = std::make_shared<int>(0);
    PlainCounter* rawPlain = plain.get();
    int* rawShared = shared.get();
    event.Add(Ref<Counter>(byRef), [byRef](int n) { byRef->calls += n; });
    event.Add(byPointer, [byPointer](int n) { byPointer->calls += n; });
    event.Add(rawPlain, [rawPlain](int n) { rawPlain->calls += n; });
    event.Add(shared, [rawShared](int n) { *rawShared += n; });
    event.Invoke(2);
    EXPECT_EQ(byRef->calls + byPointer->calls + rawPlain->calls + *rawShared, 8);

    Object::DestroyImmediate(byRef->GetGameObject());
    Object::DestroyImmediate(byPointer->GetGameObject());
    plain.reset();
    shared.reset();
    event.Invoke(1);
    EXPECT_TRUE(event.Empty()) << "the dead owners' listeners are dropped";

    // A copy of a plain listener is a listener of its own.
    PlainCounter original;
    int copyCalls = 0;
    {
        PlainCounter copy = original;
        event.Add(&copy, [&copyCalls](int) { ++copyCalls; });
        event.Invoke(1);
    }
    event.Invoke(1);
    EXPECT_EQ(copyCalls, 1);
}

TEST(Event, AListenerThatDestroysTheEventsOwnerEndsTheWalkSafely) {
    engine::testing::Harness game;
    GameObject* canvas = ui::MakeCanvasRoot("Canvas");
    GameObject* object = ui::MakeImage(canvas, "Close", "", {}, {200, 200});
    auto* button = object->AddComponent<Button>();
    Ref<Button> self(button);
    int closed = 0, after = 0;
    button->onClick.Add(self, [&closed, object] {
        ++closed;
        Object::DestroyImmediate(object);  // frees the button and its event while the event runs
    });
    button->onClick.Add(self, [&after] { ++after; });
    game.Tap({360, 640});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(after, 0) << "its owner is gone";

    // The same for the entries of an event trigger.
    GameObject* other = ui::MakeImage(canvas, "Other", "", {}, {200, 200});
    auto* trigger = other->AddComponent<EventTrigger>();
    int entries = 0;
    trigger->Add(EventTriggerType::PointerClick, [&entries, other](BaseEventData&) {
        ++entries;
        Object::DestroyImmediate(other);
    });
    trigger->Add(EventTriggerType::PointerClick, [&entries](BaseEventData&) { ++entries; });
    game.Tap({360, 640});
    EXPECT_EQ(entries, 1) << "the trigger went with its object";
}

} // namespace
