#pragma once
#include "engine/core/Object.h"

#include <memory>
#include <type_traits>

namespace engine {

// A weak handle to a scene object, component or asset. `if (ref)` is the liveness test: false once
// the target is destroyed, even while its memory is still held for the rest of the frame.
// Anything kept past the current call holds a Ref, never a raw pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) ptr_ = std::shared_ptr<T>(target->shared_from_this(), target);
    }
    Ref(const std::shared_ptr<T>& target) : ptr_(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.Lock()) {}

    T* Get() const {
        auto target = ptr_.lock();
        if (!target || target->IsDestroyed()) return nullptr;
        return target.get();
    }
    std::shared_ptr<T> Lock() const {
        auto target = ptr_.lock();
        if (!target || target->IsDestroyed()) return nullptr;
        return target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    // Same target (both unset counts as equal), whether alive or not.
    bool SameAs(const Ref& other) const { return !ptr_.owner_before(other.ptr_) && !other.ptr_.owner_before(ptr_); }
    void Reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

template <class T>
Ref(T*) -> Ref<T>;

} // namespace engine
