#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>

namespace engine {

// Actions handed from any thread to the main thread, run at the start of the next frame in the order
// they were posted. An action posted with an owner is skipped once the owner is destroyed. Actions
// posted while the queue runs wait for the next frame. The main thread arms the queue by calling
// Install once at start-up; after a Runtime::Reset the next Install or post from the main thread
// arms it again and drops what was still queued for the old runtime.
class MainThreadQueue {
public:
    static void Install();
    static void Post(std::function<void()> action);
    template <class T>
    static void Post(Ref<T> owner, std::function<void()> action) {
        PostOwned(Ref<Object>(owner.Lock()), std::move(action));
    }
    static std::size_t Pending();
    // Runs what is queued now; the frame calls it, tests may too. Main thread only.
    static void RunPending();

private:
    static void PostOwned(Ref<Object> owner, std::function<void()> action);
};

} // namespace engine
