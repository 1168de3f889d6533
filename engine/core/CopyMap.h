#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <unordered_map>

namespace engine {

// The originals of a live copy (Instantiate of a live object) and their copies: every object and
// component of the copied tree. A reference that points into the tree is moved to the copy; one
// that points outside it (or is unset, or dead) stays as it was.
class CopyMap {
public:
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }
    // True when `original` is an object or component of the copied tree (not one of the copies).
    bool Contains(const Object* original) const { return original && copies_.count(original) > 0; }

    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = copies_.find(static_cast<const Object*>(original));
        if (it == copies_.end()) return original;
        return dynamic_cast<T*>(it->second);
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        T* target = ref.Get();
        if (target && Contains(target)) ref = Ref<T>(Remap(target));
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

} // namespace engine
