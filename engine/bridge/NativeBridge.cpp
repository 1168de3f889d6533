/*
 * Connects the game with named native classes in both directions. Invoke and ReadField look up a
 * registered class and run its method or getter at once, on the main thread only, turning whatever
 * it throws into NativeBridgeException. SendMessage may come from any thread: it only queues, and
 * DeliverMessages hands the queue to game objects at the start of a frame. That delivery hangs on
 * a Runtime hook, which the main-thread entry points renew through EnsureHook. Classes and queue
 * have a mutex each, and neither is held while methods, getters or handlers run.
 */
#include "engine/bridge/NativeBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct QueuedMessage {
    std::string objectName;
    std::string method;
    std::string message;
};

struct BridgeState {
    // Classes are shared so that a method may unregister or replace its own class while it runs.
    std::mutex classesMutex;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<const NativeClass>, std::less<>> classes;

    std::mutex queueMutex;
    std::vector<QueuedMessage> queue;

    // A default id means that no thread has claimed the role yet.
    std::atomic<std::thread::id> mainThread{};

    // Main thread only.
    std::uint64_t hookGeneration = 0;
    int hookId = 0;
};

BridgeState& State() {
    static BridgeState* state = new BridgeState();  // never destroyed: device threads may still send during exit
    return *state;
}

// Device answers come before input, so an answer that arrived before a tap is handled first.
constexpr int deliveryOrder = -200;

std::string Qualified(std::string_view className, std::string_view member) {
    std::string out(className);
    out += '.';
    out += member;
    return out;
}

// True when the calling thread is the main one; the first thread to ask becomes it.
bool ClaimMainThread() {
    auto current = std::this_thread::get_id();
    std::thread::id expected{};
    // When the exchange fails it writes the stored id into `expected`, so the next line compares
    // the caller with the actual main thread.
    if (State().mainThread.compare_exchange_strong(expected, current)) return true;
    return expected == current;
}

std::shared_ptr<const NativeClass> FindClass(std::string_view className) {
    auto& state = State();
    std::lock_guard lock(state.classesMutex);
    auto it = state.classes.find(className);
    if (it == state.classes.end()) throw NativeBridgeException("NativeBridge: no class '" + std::string(className) + "'");
    // Returns a shared copy, so the lock ends here and the class outlives its removal from the map
    // while the caller uses it.
    return it->second;
}

}  // namespace

void NativeBridge::RegisterClass(std::string fullName, NativeClass nativeClass) {
    auto& state = State();
    std::lock_guard lock(state.classesMutex);
    // Registering a name again replaces the class; a call already running keeps the old one.
    state.classes[std::move(fullName)] = std::make_shared<const NativeClass>(std::move(nativeClass));
}

void NativeBridge::UnregisterClass(std::string_view fullName) {
    auto& state = State();
    std::lock_guard lock(state.classesMutex);
    // An unknown name is ignored. The erase goes through the iterator because erasing by
    // string_view needs a newer standard library than finding by it.
    if (auto it = state.classes.find(fullName); it != state.classes.end()) state.classes.erase(it);
}

bool NativeBridge::HasClass(std::string_view fullName) {
    auto& state = State();
    std::lock_guard lock(state.classesMutex);
    return state.classes.find(fullName) != state.classes.end();
}

BridgeValue NativeBridge::Invoke(std::string_view className, std::string_view method, const std::vector<BridgeArg>& args) {
    // The thread check comes before EnsureHook, whose fields have no lock. If no thread holds the
    // role yet, the caller takes it.
    if (!ClaimMainThread())
        throw NativeBridgeException("NativeBridge: '" + Qualified(className, method) + "' called off the main thread");
    EnsureHook();
    auto nativeClass = FindClass(className);
    const auto* body = nativeClass->FindMethod(method);
    if (!body)
        throw NativeBridgeException("NativeBridge: class '" + std::string(className) + "' has no static method '" +
                                    std::string(method) + "'");
    try {
        // No lock is held here, so the body may register classes or send messages itself; the
        // mutexes are not recursive and would otherwise deadlock.
        return (*body)(args);
    } catch (const std::exception& e) {
        // A body that reads a text with BridgeArgAt as an int ends up here, and the message closes
        // with "threw: argument 0: expected int, got text".
        throw NativeBridgeException("NativeBridge: '" + Qualified(className, method) + "' threw: " + e.what());
    } catch (...) {
        throw NativeBridgeException("NativeBridge: '" + Qualified(className, method) + "' threw an unknown exception");
    }
}

BridgeValue NativeBridge::ReadField(std::string_view className, std::string_view field) {
    if (!ClaimMainThread())
        throw NativeBridgeException("NativeBridge: field '" + Qualified(className, field) + "' read off the main thread");
    EnsureHook();
    auto nativeClass = FindClass(className);
    const auto* getter = nativeClass->FindField(field);
    if (!getter)
        throw NativeBridgeException("NativeBridge: class '" + std::string(className) + "' has no static field '" +
                                    std::string(field) + "'");
    try {
        return (*getter)();
    } catch (const std::exception& e) {
        throw NativeBridgeException("NativeBridge: field '" + Qualified(className, field) + "' threw: " + e.what());
    } catch (...) {
        throw NativeBridgeException("NativeBridge: field '" + Qualified(className, field) + "' threw an unknown exception");
    }
}

void NativeBridge::ThrowWrongType(std::string_view className, std::string_view member, bool isField,
                                  const BridgeValue& got, const char* expected) {
    std::string text = isField ? "NativeBridge: field '" + Qualified(className, member) + "' holds "
                               : "NativeBridge: '" + Qualified(className, member) + "' returned ";
    // For a method that gave an int64 where an int was asked for, the text ends in "returned
    // int64, expected int".
    throw NativeBridgeException(text + BridgeTypeNameOf(got) + ", expected " + expected);
}

// Runtime::Reset drops every hook and raises the generation; a generation without ours gets it again.
void NativeBridge::EnsureHook() {
    auto& state = State();
    // At most one hook per generation; a second one would run the delivery twice a frame.
    if (state.hookGeneration == Runtime::Generation()) return;
    state.hookId = Runtime::AddHook(FramePhase::FrameStart, &NativeBridge::DeliverMessages, deliveryOrder);
    state.hookGeneration = Runtime::Generation();
}

void NativeBridge::SetMainThread() {
    // Overrides an earlier claim, unlike ClaimMainThread, which leaves the first thread in place.
    State().mainThread.store(std::this_thread::get_id());
    EnsureHook();
}

void NativeBridge::Install() {
    // Does nothing on a thread that is not the main one.
    if (ClaimMainThread()) EnsureHook();
}

void NativeBridge::SendMessage(std::string objectName, std::string method, std::string message) {
    auto& state = State();
    {
        // The lock covers just the push, and messages are delivered in the order in which they got
        // it.
        std::lock_guard lock(state.queueMutex);
        state.queue.push_back({std::move(objectName), std::move(method), std::move(message)});
    }
    // The hook may only be touched from the main thread; a sender elsewhere relies on the main
    // thread having used the bridge since the last Runtime::Reset.
    if (state.mainThread.load() == std::this_thread::get_id()) EnsureHook();
}

std::size_t NativeBridge::PendingMessages() {
    auto& state = State();
    // Asking for the count also renews the hook, so main-thread code that polls after a
    // Runtime::Reset gets its messages moving again.
    if (state.mainThread.load() == std::this_thread::get_id()) EnsureHook();
    std::lock_guard lock(state.queueMutex);
    return state.queue.size();
}

void NativeBridge::DeliverMessages() {
    auto& state = State();
    // Take this frame's batch first: what handlers send now waits for the next frame.
    std::vector<QueuedMessage> batch;
    {
        std::lock_guard lock(state.queueMutex);
        // The swap leaves the queue empty and releases the lock before any handler runs; a handler
        // that calls SendMessage takes the same mutex.
        batch.swap(state.queue);
    }
    for (const auto& m : batch) {
        // Looked up anew for each message, since an earlier handler in the batch may have removed
        // or renamed the object. A message without a target is not kept for later.
        GameObject* target = GameObject::Find(m.objectName);
        if (!target) {
            Log::Warning("NativeBridge: no active object '" + m.objectName + "' for message '" + m.method + "'; dropped");
            continue;
        }
        // The text itself is left out of the log lines: answers may carry tokens.
        try {
            if (!target->SendMessage(m.method, m.message))
                Log::Warning("NativeBridge: '" + m.objectName + "' has no handler for '" + m.method + "'; dropped");
        } catch (const std::exception& e) {
            // Caught per message, so one failing handler does not cost the rest of the batch,
            // which has already left the queue.
            Log::Exception("NativeBridge: handler '" + m.method + "' on '" + m.objectName + "' threw: " + e.what());
        } catch (...) {
            Log::Exception("NativeBridge: handler '" + m.method + "' on '" + m.objectName + "' threw an unknown exception");
        }
    }
}

void NativeBridge::Reset() {
    auto& state = State();
    {
        // The two locks are taken one after the other, not nested, so no lock order has to be
        // kept.
        std::lock_guard lock(state.classesMutex);
        state.classes.clear();
    }
    {
        std::lock_guard lock(state.queueMutex);
        state.queue.clear();
    }
    // The id counts only in the generation that gave it; after a Runtime::Reset the hook is
    // already gone.
    if (state.hookGeneration == Runtime::Generation()) Runtime::RemoveHook(state.hookId);
    state.hookGeneration = 0;
    state.hookId = 0;
    // Frees the role, so the next thread that calls Install, Invoke or ReadField becomes the main
    // one.
    state.mainThread.store(std::thread::id{});
}

} // namespace engine
