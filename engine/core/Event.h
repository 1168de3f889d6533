#pragma once
#include "engine/core/ListenerOwner.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners. A listener added with an owner (a scene object, component or asset, by Ref
// or pointer; a Trackable plain object; an object held in a std::shared_ptr) is skipped, and
// dropped, once the owner is destroyed or gone, so nobody has to remember to remove it. Adding or
// removing during Invoke takes effect from the next Invoke; a listener removed by an earlier one is
// not called. A listener may destroy the event's own owner: the walk in progress keeps the list
// alive to its end. A copy of an event has listeners of its own.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : state_(std::make_shared<State>(*other.state_)) {}
    Event(Event&& other) noexcept : state_(std::exchange(other.state_, std::make_shared<State>())) {}
    Event& operator=(const Event& other) {
        if (this != &other) state_ = std::make_shared<State>(*other.state_);
        return *this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) state_ = std::exchange(other.state_, std::make_shared<State>());
        return *this;
    }

    int Add(Handler handler) { return AddEntry({}, std::move(handler)); }
    int Add(ListenerOwner owner, Handler handler) { return AddEntry(std::move(owner), std::move(handler)); }
    void Remove(int id) { std::erase_if(state_->entries, [id](const Entry& e) { return e.id == id; }); }
    void Clear() { state_->entries.clear(); }
    bool Empty() const { return state_->entries.empty(); }

    void Invoke(Args... args) {
        // Nothing of `this` is touched after the first call: a listener may have destroyed it.
        const std::shared_ptr<State> state = state_;
        const std::vector<Entry> snapshot = state->entries;
        bool dropped = false;
        for (const auto& e : snapshot) {
            if (!e.owner.Alive()) { dropped = true; continue; }
            if (!Contains(*state, e.id)) continue;  // removed by an earlier listener
            e.handler(args...);
        }
        if (dropped) std::erase_if(state->entries, [](const Entry& e) { return !e.owner.Alive(); });
    }

private:
    struct Entry { int id; ListenerOwner owner; Handler handler; };
    struct State {
        std::vector<Entry> entries;
        int nextId = 1;
    };
    int AddEntry(ListenerOwner owner, Handler handler) {
        state_->entries.push_back({state_->nextId, std::move(owner), std::move(handler)});
        return state_->nextId++;
    }
    static bool Contains(const State& state, int id) {
        for (const auto& e : state.entries) if (e.id == id) return true;
        return false;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace engine
