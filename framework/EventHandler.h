#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

namespace fw {

// A callback of the event buses with an identity: two handlers are equal when they name the same
// target and the same method, so a handler can be added once and removed again by an equal one.
// A handler on a scene object holds a Ref: once the object is destroyed it is never called again.
class EventHandler {
public:
    using Call = std::function<void(const std::any&)>;

    // A member function of `target`.
    template <class T>
    EventHandler(T* target, void (T::*method)(const std::any&)) : target_(target) {
        static_assert(sizeof(method) <= sizeof(method_), "member function pointer too large");
        std::memcpy(method_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            if (target) owner_ = engine::Ref<engine::Object>(static_cast<engine::Object*>(target));
            owned_ = true;
            engine::Ref<T> ref(target);
            call_ = [ref, method](const std::any& arg) {
                if (T* t = ref.Get()) (t->*method)(arg);
            };
        } else {
            call_ = [target, method](const std::any& arg) { (target->*method)(arg); };
        }
    }
    // A free or static function.
    EventHandler(void (*function)(const std::any&)) : call_(function) {
        std::memcpy(method_.data(), &function, sizeof(function));
    }
    // Any other callable, known by a key the caller chooses (for example the owner and a tag).
    EventHandler(const void* key, Call call) : target_(key), call_(std::move(call)) {}

    bool operator==(const EventHandler& other) const { return target_ == other.target_ && method_ == other.method_; }
    // False once the scene object it was added for is destroyed.
    bool Alive() const { return !owned_ || static_cast<bool>(owner_); }
    void operator()(const std::any& arg) const {
        if (Alive() && call_) call_(arg);
    }

private:
    const void* target_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    engine::Ref<engine::Object> owner_;
    bool owned_ = false;
    Call call_;
};

} // namespace fw
