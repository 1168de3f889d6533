#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A list of listeners. A listener added with an owner is skipped, and dropped, once the owner is
// destroyed, so nobody has to remember to remove it. Adding or removing during Invoke takes effect
// from the next Invoke.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) { return AddEntry({}, false, std::move(handler)); }
    template <class T>
    int Add(Ref<T> owner, Handler handler) { return AddEntry(Ref<Object>(owner.Lock()), true, std::move(handler)); }
    void Remove(int id) { std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }); }
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }

    void Invoke(Args... args) {
        auto snapshot = entries_;
        bool dropped = false;
        for (const auto& e : snapshot) {
            if (e.owned && !e.owner) { dropped = true; continue; }
            if (!Contains(e.id)) continue;  // removed by an earlier listener
            e.handler(args...);
        }
        if (dropped) std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    }

private:
    struct Entry { int id; Ref<Object> owner; bool owned; Handler handler; };
    int AddEntry(Ref<Object> owner, bool owned, Handler handler) {
        entries_.push_back({nextId_, std::move(owner), owned, std::move(handler)});
        return nextId_++;
    }
    bool Contains(int id) const {
        for (const auto& e : entries_) if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace engine
