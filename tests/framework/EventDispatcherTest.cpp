#include "framework/EventCenter.h"
#include "framework/EventDispatcher.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

namespace {
using fw::EventCenter;
using fw::EventDispatcher;

struct Listener {
    int calls = 0;
    std::any last;
    void OnLanguage(const std::any& arg) {
        ++calls;
        last = arg;
    }
    void Other(const std::any&) { calls += 100; }
};

class LanguageText : public engine::Behaviour {
public:
    int calls = 0;
    void OnLanguage(const std::any&) { ++calls; }
};

int freeCalls = 0;
void FreeHandler(const std::any&) { ++freeCalls; }

TEST(EventDispatcher, HoldsEachPairOnceAndCallsHandlersOfTheNameOnly) {
    freeCalls = 0;  // a file-level counter: the test may run again in the same process
    Listener a, b;
    EventDispatcher::AddListener("Language", {&a, &Listener::OnLanguage});
    EventDispatcher::AddListener("Language", {&a, &Listener::OnLanguage});  // an equal pair
    EventDispatcher::AddListener("Language", {&a, &Listener::Other});
    EventDispatcher::AddListener("Language", {&b, &Listener::OnLanguage});
    EventDispatcher::AddListener("Window", {&b, &Listener::Other});
    EventDispatcher::AddListener("Language", FreeHandler);
    EventDispatcher::Dispatch("Language", std::string("th"));
    EXPECT_EQ(a.calls, 101);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(std::any_cast<std::string>(a.last), "th");

    EventDispatcher::RemoveListener("Language", {&a, &Listener::Other});
    EventDispatcher::RemoveListener("Window", {&a, &Listener::OnLanguage});  // not registered: nothing
    EventDispatcher::Dispatch("Language", 3);
    EXPECT_EQ(a.calls, 102);
    EventDispatcher::Dispatch("Nobody");  // no handlers: nothing

    EventDispatcher::ClearListener("Language");  // only the first pair of the name
    EventDispatcher::Dispatch("Language", 4);
    EXPECT_EQ(a.calls, 102);
    EXPECT_EQ(b.calls, 3);
    EXPECT_EQ(EventCenter::notifications.size(), 0u);  // a separate bus
}

TEST(EventDispatcher, ChangesMadeByAHandlerTakeEffectAtTheNextDispatch) {
    Listener late;
    int runs = 0;
    const int key = 0;
    EventDispatcher::AddListener("Tick", {&key, [&](const std::any&) {
        ++runs;
        EventDispatcher::AddListener("Tick", {&late, &Listener::OnLanguage});
        EventDispatcher::RemoveListener("Tick", {&key, nullptr});
    }});
    EventDispatcher::Dispatch("Tick");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(late.calls, 0);
    EventDispatcher::Dispatch("Tick");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(late.calls, 1);
}

TEST(EventDispatcher, AThrowingHandlerStopsTheDispatchAndReleasesTheLock) {
    Listener after;
    const int key = 0;
    EventDispatcher::AddListener("Boom", {&key, [](const std::any&) { throw std::runtime_error("handler failed"); }});
    EventDispatcher::AddListener("Boom", {&after, &Listener::OnLanguage});
    EXPECT_THROW(EventDispatcher::Dispatch("Boom"), std::runtime_error);
    EXPECT_EQ(after.calls, 0);
    auto other = std::async(std::launch::async, [] {
        bool entered = EventDispatcher::lockObj.TryEnter();
        if (entered) EventDispatcher::lockObj.Exit();
        return entered;
    });
    EXPECT_TRUE(other.get());
}

TEST(EventDispatcher, HandlersOfDestroyedSceneObjectsAreSkipped) {
    engine::testing::Harness harness;
    auto* text = engine::GameObject::Create("Text")->AddComponent<LanguageText>();
    EventDispatcher::AddListener("Language", {text, &LanguageText::OnLanguage});
    EventDispatcher::Dispatch("Language");
    EXPECT_EQ(text->calls, 1);
    engine::Object::DestroyImmediate(text->GetGameObject());
    EventDispatcher::Dispatch("Language");  // no call into the destroyed component
    EXPECT_TRUE(EventDispatcher::notifications.empty());
}

} // namespace
