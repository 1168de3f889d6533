#pragma once
#include "framework/IObject.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace fw {

// Per pooled type T, a stack of the objects given back, so that boards reuse their short-lived pieces
// and effects. GetObj and Recycle are a pop and a push plus the object's own Reset or Cleanup. An
// object given back while the stack already holds it is ignored, so no object is ever handed out to
// two users at once. The stack lives for the whole run, past scene loads: an object whose scene
// object was destroyed (with its scene, say) is never handed out again but dropped, and a new one
// made in its place. Main thread only; objects handed out and never given back are not tracked.
template <class T>
class ObjectPoolUtils {
    static_assert(std::is_base_of_v<IObject, T>, "pooled types implement IObject");

public:
    static std::shared_ptr<T> GetObj() {
        std::shared_ptr<T> obj;
        while (!obj && !pool.empty()) {
            obj = std::move(pool.back());
            pool.pop_back();
            held.erase(obj.get());
            if (obj->IsDestroyed()) obj.reset();  // its scene object died while it waited
        }
        if (!obj) {
            obj = std::make_shared<T>();
            ++totalCreated;
        }
        obj->Reset();
        return obj;
    }

    // An object whose scene object is already destroyed is not kept: it has nothing left to show.
    static void Recycle(const std::shared_ptr<T>& obj) {
        if (!obj || held.count(obj.get()) || obj->IsDestroyed()) return;
        obj->Cleanup();
        if (held.count(obj.get()) || obj->IsDestroyed()) return;  // its Cleanup gave it back already, or destroyed it
        pool.push_back(obj);
        held.insert(obj.get());
    }

    // The objects on the stack that can still be handed out.
    static int GetSize() {
        std::erase_if(pool, [](const std::shared_ptr<T>& obj) {
            if (!obj->IsDestroyed()) return false;
            held.erase(obj.get());
            return true;
        });
        return static_cast<int>(pool.size());
    }
    static std::int32_t GetTotalCreated() { return totalCreated; }

    // Drops the objects on the stack (without calling them again) and starts the count afresh.
    static void Cleanup() {
        pool.clear();
        held.clear();
        totalCreated = 0;
    }

    // Kept for the pool's users; the stack is not limited by it.
    static std::int32_t maxCount() { return maxCount_; }
    static void SetMaxCount(std::int32_t count) { maxCount_ = count; }

private:
    static inline std::vector<std::shared_ptr<T>> pool;
    static inline std::int32_t totalCreated = 0;
    static inline std::unordered_set<const T*> held;
    static inline std::int32_t maxCount_ = 50;
};

} // namespace fw
