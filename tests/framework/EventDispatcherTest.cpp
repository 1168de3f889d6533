/*
 * Exercises two event buses that call handlers by event name, and checks who is called, how often,
 * and what happens when owners die. A handler joins an owner with a method or callable, and the
 * bus watches the owner, so it may be destroyed without unregistering. The handlers of a bus are
 * static state that outlives a test's local variables. Counters in the owners record the calls,
 * and dispatching again after a change shows its effect.
 */
#include "framework/EventCenter.h"
#include "framework/EventDispatcher.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {
using fw::EventCenter;
using fw::EventDispatcher;

// A plain listener: the bus watches it, so that it may die without removing its handlers.
struct Listener : engine::Trackable {
    int calls = 0;
    std::any last;
    void OnLanguage(const std::any& arg) {
        ++calls;
        last = arg;
    }
    // Adds 100 where OnLanguage adds 1, so a single count shows which of the two ran: 101 means
    // each ran once.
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
    // Passed as a std::string because any_cast needs the exact stored type; a bare literal would
    // be stored as a const char* and the cast below would throw.
    EventDispatcher::Dispatch("Language", std::string("th"));
    EXPECT_EQ(a.calls, 101);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(std::any_cast<std::string>(a.last), "th");

    EventDispatcher::RemoveListener("Language", {&a, &Listener::Other});
    // The name is in use, but by another owner and method, and both must match for a removal.
    EventDispatcher::RemoveListener("Window", {&a, &Listener::OnLanguage});  // not registered: nothing
    EventDispatcher::Dispatch("Language", 3);
    EXPECT_EQ(a.calls, 102);
    EventDispatcher::Dispatch("Nobody");  // no handlers: nothing

    EventDispatcher::ClearListener("Language");  // only the first pair of the name
    EventDispatcher::Dispatch("Language", 4);
    // The first pair was a with OnLanguage, so a stays at 102. The second pair, b's, is still
    // there and has now been called by all three dispatches.
    EXPECT_EQ(a.calls, 102);
    EXPECT_EQ(b.calls, 3);
    EXPECT_EQ(EventCenter::notifications.size(), 0u);  // a separate bus
    EventDispatcher::RemoveListener("Language", FreeHandler);  // a function has no owner to die with
}

TEST(EventDispatcher, ChangesMadeByAHandlerTakeEffectAtTheNextDispatch) {
    Listener late, owner;
    int runs = 0;
    // The handler has to remove itself, so its callable needs a variable that exists before the
    // handler does. The optional is declared empty, captured by reference and filled afterwards.
    std::optional<fw::EventHandler> tick;
    tick.emplace(&owner, [&](const std::any&) {
        ++runs;
        EventDispatcher::AddListener("Tick", {&late, &Listener::OnLanguage});
        EventDispatcher::RemoveListener("Tick", *tick);
    });
    EventDispatcher::AddListener("Tick", *tick);
    EventDispatcher::Dispatch("Tick");
    EXPECT_EQ(runs, 1);
    // The handler added during the dispatch was not called by it. In the second dispatch the roles
    // are swapped: the removed one is silent and the added one runs.
    EXPECT_EQ(late.calls, 0);
    EventDispatcher::Dispatch("Tick");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(late.calls, 1);
}

TEST(EventDispatcher, AThrowingHandlerStopsTheDispatchAndReleasesTheLock) {
    Listener owner, after;
    EventDispatcher::AddListener("Boom", {&owner, [](const std::any&) { throw std::runtime_error("handler failed"); }});
    EventDispatcher::AddListener("Boom", {&after, &Listener::OnLanguage});
    EXPECT_THROW(EventDispatcher::Dispatch("Boom"), std::runtime_error);
    EXPECT_EQ(after.calls, 0);
    // The lock is tried from another thread, because a lock may let the thread that already holds
    // it in again. The launch policy matters: a deferred task would run on this thread, inside
    // get().
    auto other = std::async(std::launch::async, [] {
        bool entered = EventDispatcher::lockObj.TryEnter();
        if (entered) EventDispatcher::lockObj.Exit();
        return entered;
    });
    EXPECT_TRUE(other.get());
}

// Each handler below reaches into its owner's memory when called: called after the owner is freed,
// the address sanitizer of the test build stops the test.
TEST(EventDispatcher, HandlersOfDestroyedOwnersAreSkippedAndDroppedWhateverTheirForm) {
    engine::testing::Harness harness;
    auto* byMethod = engine::GameObject::Create("ByMethod")->AddComponent<LanguageText>();
    auto* byCallable = engine::GameObject::Create("ByCallable")->AddComponent<LanguageText>();
    auto* byRef = engine::GameObject::Create("ByRef")->AddComponent<LanguageText>();
    auto plain = std::make_unique<Listener>();
    auto shared = std::make_shared<Listener>();
    auto sharedByCallable = std::make_shared<Listener>();
    EventDispatcher::AddListener("Language", {byMethod, &LanguageText::OnLanguage});
    // The callable holds a bare pointer that the bus can't see into, so only the owner given
    // beside it tells the bus when to stop calling.
    EventDispatcher::AddListener("Language", {byCallable, [byCallable](const std::any&) { ++byCallable->calls; }});
    EventDispatcher::AddListener("Language", {engine::Ref<LanguageText>(byRef), [byRef](const std::any&) { ++byRef->calls; }});
    Listener* raw = plain.get();
    EventDispatcher::AddListener("Language", {raw, &Listener::OnLanguage});
    EventDispatcher::AddListener("Language", {shared, &Listener::OnLanguage});
    // Capturing the shared_ptr itself would keep the owner alive through its own handler, and the
    // reset below would free nothing.
    Listener* rawShared = sharedByCallable.get();
    EventDispatcher::AddListener("Language", {sharedByCallable, [rawShared](const std::any&) { ++rawShared->calls; }});
    EventDispatcher::Dispatch("Language");
    // Six handlers with one call each; the sum shows that all forms of owner work while their
    // owners live.
    EXPECT_EQ(byMethod->calls + byCallable->calls + byRef->calls + raw->calls + shared->calls + rawShared->calls, 6);

    engine::Object::DestroyImmediate(byMethod->GetGameObject());
    engine::Object::DestroyImmediate(byCallable->GetGameObject());
    engine::Object::DestroyImmediate(byRef->GetGameObject());
    plain.reset();  // died without removing itself
    shared.reset();
    sharedByCallable.reset();
    // Finds every owner dead, so it calls nothing and removes the entries. raw and rawShared
    // dangle by now and must not be used.
    EventDispatcher::Dispatch("Language");
    EXPECT_TRUE(EventDispatcher::notifications.empty());

    // An owner that is already gone adds nothing.
    engine::Ref<LanguageText> late(engine::GameObject::Create("Late")->AddComponent<LanguageText>());
    engine::Object::DestroyImmediate(late->GetGameObject());
    EventDispatcher::AddListener("Language", {late, [](const std::any&) { FAIL() << "never called"; }});
    EXPECT_TRUE(EventDispatcher::notifications.empty());
}

TEST(EventDispatcher, TwoHandlersOfOneOwnerOnOneEventAreTwoHandlers) {
    engine::testing::Harness harness;
    auto* text = engine::GameObject::Create("Text")->AddComponent<LanguageText>();
    int first = 0, second = 0;
    // Callables can't be compared with each other, so a handler made from one equals only its own
    // copies. It is kept in a variable because adding it twice or removing it takes such a copy.
    const fw::EventHandler one(text, [&first](const std::any&) { ++first; });
    EventDispatcher::AddListener("Window", one);
    EventDispatcher::AddListener("Window", {text, [&second](const std::any&) { ++second; }});
    EventDispatcher::AddListener("Window", one);  // the same handler again: still once
    EventDispatcher::Dispatch("Window");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    EventDispatcher::RemoveListener("Window", one);  // by the copy it kept
    EventDispatcher::Dispatch("Window");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // The same handler may be registered on both buses. Its removal from the first left it usable,
    // and the call here raises the count from 1 to 2.
    EventCenter::AddListener("Window", one);
    EventCenter::Dispatch("Window");
    EXPECT_EQ(first, 2) << "a handler of its own on the other bus";
    engine::Object::DestroyImmediate(text->GetGameObject());
    // Each bus drops the dead owner's handler when it dispatches the event itself, so both have to
    // be called before they are checked.
    EventDispatcher::Dispatch("Window");
    EventCenter::Dispatch("Window");
    EXPECT_TRUE(EventDispatcher::notifications.empty());
    EXPECT_TRUE(EventCenter::notifications.empty());
}

} // namespace
