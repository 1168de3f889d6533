#pragma once
// Moves transforms toward a world point at a constant speed, one step a frame in scaled game time,
// reporting each step and the arrival. Each motion is a stepwise task of this component: it stops
// where it is when the component (or the moved object) goes.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/IComponent.h"

#include <functional>

namespace engine { class Transform; }

namespace fw {

class UniformMotion : public IComponent {
public:
    // The component that started last.
    static inline engine::Ref<UniformMotion> Instance;

    // Starts moving `self` toward `target` (world) at `speed` units a second; the first step is
    // taken now. `onUpdate` follows every step that moved it, `onComplete` the arrival.
    void Move(engine::Transform* self, engine::Vector3 target, float speed, std::function<void()> onComplete = {},
              std::function<void()> onUpdate = {});

protected:
    void Start() override;

private:
    static engine::Coroutine Motion(engine::Ref<engine::Transform> self, engine::Vector3 target, float speed,
                                    std::function<void()> onComplete, std::function<void()> onUpdate);
};

} // namespace fw
