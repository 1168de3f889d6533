#pragma once
#include "engine/core/CopyMap.h"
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
//
// A persistent listener names the object it acts on and gets it as its first argument, as the
// listeners set up in a template do ("this button sets that text"); it is owned by that object. In
// a live copy of a tree (RemapForCopy), a persistent listener whose target lies inside the tree acts
// on the target's copy; a listener added in code whose owner lies inside the tree is left out, since
// the owner's copy adds its own when it wakes up; any other listener is copied as it is and acts on
// what it captured.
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
    // `call(target, args...)`; dropped once the target is destroyed.
    template <class T, class Fn>
    int AddPersistent(Ref<T> target, Fn call) {
        Ref<Object> object(target.Lock());
        const int id = AddEntry(ListenerOwner(object), {});
        Entry& e = state_->entries.back();
        e.target = object;
        e.persistent = [call = std::move(call)](Object& o, Args... args) {
            if (auto* t = dynamic_cast<T*>(&o)) call(*t, args...);
        };
        return id;
    }
    void Remove(int id) { std::erase_if(state_->entries, [id](const Entry& e) { return e.id == id; }); }
    void Clear() { state_->entries.clear(); }
    bool Empty() const { return state_->entries.empty(); }
    int Count() const { return static_cast<int>(state_->entries.size()); }

    // For the copy of a component that holds this event; see above.
    void RemapForCopy(const CopyMap& map) {
        std::erase_if(state_->entries, [&map](const Entry& e) { return !e.persistent && map.Contains(e.owner.ObjectOwner()); });
        for (auto& e : state_->entries) {
            if (!e.persistent || !map.Contains(e.target.Get())) continue;
            map.Remap(e.target);
            e.owner = ListenerOwner(e.target);
        }
    }

    void Invoke(Args... args) {
        // Nothing of `this` is touched after the first call: a listener may have destroyed it.
        const std::shared_ptr<State> state = state_;
        const std::vector<Entry> snapshot = state->entries;
        bool dropped = false;
        for (const auto& e : snapshot) {
            if (!e.owner.Alive()) { dropped = true; continue; }
            if (!Contains(*state, e.id)) continue;  // removed by an earlier listener
            if (e.persistent) {
                if (auto target = e.target.Lock()) e.persistent(*target, args...);
            } else {
                e.handler(args...);
            }
        }
        if (dropped) std::erase_if(state->entries, [](const Entry& e) { return !e.owner.Alive(); });
    }

private:
    struct Entry {
        int id;
        ListenerOwner owner;
        Handler handler;
        Ref<Object> target;  // of a persistent listener
        std::function<void(Object&, Args...)> persistent;
    };
    struct State {
        std::vector<Entry> entries;
        int nextId = 1;
    };
    int AddEntry(ListenerOwner owner, Handler handler) {
        state_->entries.push_back({state_->nextId, std::move(owner), std::move(handler), {}, {}});
        return state_->nextId++;
    }
    static bool Contains(const State& state, int id) {
        for (const auto& e : state.entries) if (e.id == id) return true;
        return false;
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace engine
