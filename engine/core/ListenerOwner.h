#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <type_traits>

namespace engine {

// A plain object (not a scene object) that listens to events. Lists of listeners hold it weakly, so
// once it is gone its handlers are skipped and dropped, whether or not it removed them. A copy is
// another listener with a lifetime of its own.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() = default;

    std::weak_ptr<const void> Lifetime() const { return token_; }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

// Whom a listener belongs to, held weakly: a scene object, component or asset (alive until it is
// destroyed), a Trackable plain object or one held in a std::shared_ptr (alive until it is gone), or
// nobody (always alive). A plain object of any other kind cannot be an owner: nothing could tell
// when it dies, so it does not compile.
class ListenerOwner {
public:
    ListenerOwner() = default;
    template <class T>
    ListenerOwner(T* owner) : kind_(Kind::Gone) {
        static_assert(std::is_base_of_v<Object, T> || std::is_base_of_v<Trackable, T>,
                      "a plain object owns listeners as a Trackable or through a std::shared_ptr");
        if (!owner) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            kind_ = Kind::Object;
            object_ = Ref<Object>(const_cast<Object*>(static_cast<const Object*>(owner)));
        } else {
            kind_ = Kind::Plain;
            plain_ = static_cast<const Trackable*>(owner)->Lifetime();
        }
    }
    template <class T>
    ListenerOwner(const Ref<T>& owner) : kind_(Kind::Object), object_(owner.Lock()) {}
    template <class T>
    ListenerOwner(const std::shared_ptr<T>& owner) : kind_(owner ? Kind::Plain : Kind::Gone), plain_(owner) {}

    // False for nobody.
    bool Owned() const { return kind_ != Kind::None; }
    // The scene object, component or asset that owns the listener while it is alive; else null.
    Object* ObjectOwner() const { return kind_ == Kind::Object ? object_.Get() : nullptr; }
    bool Alive() const {
        switch (kind_) {
            case Kind::None: return true;
            case Kind::Object: return static_cast<bool>(object_);
            case Kind::Plain: return !plain_.expired();
            case Kind::Gone: break;
        }
        return false;
    }
    // The same owner (nobody is the same as nobody), alive or not; never fooled by a new object at
    // the address of a dead one.
    bool SameAs(const ListenerOwner& other) const {
        if (kind_ != other.kind_) return false;
        switch (kind_) {
            case Kind::Object: return object_.SameAs(other.object_);
            case Kind::Plain: return !plain_.owner_before(other.plain_) && !other.plain_.owner_before(plain_);
            case Kind::None:
            case Kind::Gone: break;
        }
        return true;
    }

private:
    // Gone: an owner was given but was already dead (or null), so the listener never runs.
    enum class Kind { None, Object, Plain, Gone };
    Kind kind_ = Kind::None;
    Ref<Object> object_;
    std::weak_ptr<const void> plain_;
};

} // namespace engine
