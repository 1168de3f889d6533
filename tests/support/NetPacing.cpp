/*
 * Holds each frame's start while requests are in flight, pumping the transfers until none is
 * active or the limit passes.
 */
#include "tests/support/NetPacing.h"

#include "engine/core/Runtime.h"
#include "engine/net/WebRequest.h"

#include <chrono>

namespace testsupport {

NetPacedFrames::NetPacedFrames(double limitSeconds) {
    // Before the transfers' own frame-start step, which then hands the finished ones over.
    hook_ = engine::Runtime::AddHook(engine::FramePhase::FrameStart, [limitSeconds] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (engine::WebRequest::ActiveCount() > 0 && std::chrono::steady_clock::now() < end) {
            engine::WebRequest::Wait(5);
            engine::WebRequest::Update();
        }
    }, 5);
    generation_ = engine::Runtime::Generation();
}

NetPacedFrames::~NetPacedFrames() {
    // A reset of the frame loop already dropped the hook, so its id is used only while the
    // generation is the one it was made in.
    if (engine::Runtime::Generation() == generation_) engine::Runtime::RemoveHook(hook_);
}

} // namespace testsupport
