#pragma once
#include "engine/core/ListenerOwner.h"

#include <any>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

namespace fw {

// A callback of the event buses with an identity, bound to the object it belongs to. Every form is
// bound to an owner that the bus can watch: a scene object or component (until it is destroyed), a
// plain object that is an engine::Trackable or is held in a std::shared_ptr (until it is gone); once
// the owner is gone the handler is never called again, whether or not anybody removed it. A plain
// object of any other kind does not compile as an owner.
// Equality, which AddListener and RemoveListener go by: a member function is equal to the same
// method of the same object; a free function to itself; any other callable only to copies of the
// handler made from it, so that one owner may add several to one event and remove each by the copy
// it kept.
class EventHandler {
public:
    using Call = std::function<void(const std::any&)>;

    // A member function of `target`.
    template <class T>
    EventHandler(T* target, void (T::*method)(const std::any&)) : owner_(target) {
        StoreMethod(method);
        call_ = [target, method](const std::any& arg) { (target->*method)(arg); };
    }
    template <class T>
    EventHandler(const std::shared_ptr<T>& target, void (T::*method)(const std::any&)) : owner_(target) {
        StoreMethod(method);
        T* raw = target.get();  // called only while the owner (watched weakly) still holds it
        call_ = [raw, method](const std::any& arg) { (raw->*method)(arg); };
    }
    // A free or static function.
    EventHandler(void (*function)(const std::any&)) : call_(function) { StoreMethod(function); }
    // Any other callable, owned by `owner`: a scene object or component (pointer or Ref), a
    // Trackable, or a std::shared_ptr.
    EventHandler(engine::ListenerOwner owner, Call call) : owner_(std::move(owner)), serial_(NextSerial()), call_(std::move(call)) {}

    bool operator==(const EventHandler& other) const {
        return serial_ == other.serial_ && method_ == other.method_ && owner_.SameAs(other.owner_);
    }
    // False once the owner is destroyed or gone.
    bool Alive() const { return owner_.Alive(); }
    void operator()(const std::any& arg) const {
        if (Alive() && call_) call_(arg);
    }

private:
    template <class M>
    void StoreMethod(M method) {
        static_assert(sizeof(method) <= sizeof(method_), "member function pointer too large");
        std::memcpy(method_.data(), &method, sizeof(method));
    }
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    engine::ListenerOwner owner_;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::uint64_t serial_ = 0;  // 0 for a function or method, else the callable's own
    Call call_;
};

} // namespace fw
