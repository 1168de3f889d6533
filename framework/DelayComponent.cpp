#include "framework/DelayComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <string>

namespace fw {

void DelayComponent::Awake() { Instance = this; }

void DelayComponent::DelayAction(std::function<void()> action, float time) {
    if (IsDestroyed() || !GetGameObject()->ActiveInHierarchy()) {
        // The engine would refuse the task: the action is dropped, loudly.
        engine::Log::Error("False");
        const std::string name = GetGameObject() ? GetGameObject()->Name() : std::string("its object");
        engine::Log::Error("DelayAction: the delay could not be started, because " + name +
                           " is inactive or destroyed");
        return;
    }
    StartCoroutine(Delay(std::move(action), time));
}

engine::Coroutine DelayComponent::Delay(std::function<void()> action, float time) {
    // Due by game time, and never in the frame that scheduled it. The frame loop resumes tasks in
    // the order they were started, which keeps same-frame actions in the order of scheduling.
    const double due = engine::Time::TotalTimeAsDouble() + time;
    const auto frame = engine::Time::FrameCount();
    co_await engine::Until([due, frame] {
        return engine::Time::FrameCount() > frame && engine::Time::TotalTimeAsDouble() + 1e-6 >= due;
    });
    if (action) action();
}

} // namespace fw
