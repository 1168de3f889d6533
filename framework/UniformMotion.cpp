#include "framework/UniformMotion.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace fw {

void UniformMotion::Start() { Instance = this; }

void UniformMotion::Move(engine::Transform* self, engine::Vector3 target, float speed,
                         std::function<void()> onComplete, std::function<void()> onUpdate) {
    if (!self) {
        engine::Log::Warning("UniformMotion.Move: no transform to move");
        return;
    }
    StartCoroutine(Motion(engine::Ref<engine::Transform>(self), target, speed, std::move(onComplete),
                          std::move(onUpdate)));
}

engine::Coroutine UniformMotion::Motion(engine::Ref<engine::Transform> self, engine::Vector3 target, float speed,
                                        std::function<void()> onComplete, std::function<void()> onUpdate) {
    // A negative speed would walk away from the target for ever; it stands still instead.
    if (!(speed > 0)) speed = 0;
    while (true) {
        engine::Transform* t = self.Get();
        if (!t) co_return;  // the moved object is gone: the motion ends with it, unreported
        const engine::Vector3 position = t->Position();
        if (position == target) break;  // the engine's approximate comparison
        t->SetPosition(engine::Vector3::MoveTowards(position, target, speed * engine::Time::DeltaTime()));
        if (onUpdate) onUpdate();
        co_await engine::NextFrame();
    }
    if (onComplete) onComplete();
}

} // namespace fw
