#pragma once
// Runs actions after a delay in game time. Each delay is a stepwise task of this component, so
// pending delays die with it (and with its scene). Actions due in the same frame run in the order
// they were scheduled: the board games count on it. A delay of 0 still waits for a later frame.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "framework/IComponent.h"

#include <functional>

namespace fw {

class DelayComponent : public IComponent {
public:
    // The component set up last.
    static inline engine::Ref<DelayComponent> Instance;

    // Calls `action` once, `time` seconds of scaled game time from now, on the main thread.
    void DelayAction(std::function<void()> action, float time);

protected:
    void Awake() override;

private:
    static engine::Coroutine Delay(std::function<void()> action, float time);
};

} // namespace fw
