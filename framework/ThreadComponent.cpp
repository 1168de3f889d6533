#include "framework/ThreadComponent.h"

#include "engine/core/Log.h"

namespace fw {

ThreadComponent::~ThreadComponent() { Join(); }

ThreadComponent* ThreadComponent::Instance() {
    if (!instance_) {
        instance_ = std::make_shared<ThreadComponent>();
        threadPrepared_ = true;  // std::thread starts when made: it is made in Start
    }
    return instance_.get();
}

void ThreadComponent::Start() {
    IsOver = false;
    if (!threadPrepared_ || thread.joinable()) return;  // Instance was never read: no thread to start
    thread = std::thread([this] { Cal(); });
}

void ThreadComponent::OnDestroy() { Join(); }

void ThreadComponent::Join() {
    if (thread.joinable()) thread.join();
}

void ThreadComponent::Cal() {
    engine::Log::Info("线程结束");
    IsOver = true;
}

} // namespace fw
