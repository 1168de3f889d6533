#pragma once
// A component that runs one worker thread. Reading Instance prepares the slot (a new, unattached
// ThreadComponent and the thread that will run this component's Cal); Start starts that thread.
// The worker only writes IsOver. The thread is joined when the component goes.
#include "engine/core/Behaviour.h"

#include <atomic>
#include <memory>
#include <thread>

namespace fw {

class ThreadComponent : public engine::Behaviour {
public:
    ~ThreadComponent() override;

    std::atomic<bool> IsOver{false};
    std::thread thread;

    // The slot, filled on first read.
    ThreadComponent* Instance();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Cal();
    void Join();

    std::shared_ptr<ThreadComponent> instance_;
    bool threadPrepared_ = false;
};

} // namespace fw
