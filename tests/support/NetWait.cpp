/*
 * Alternates short network waits with single frames until a condition holds or real time runs out.
 */
#include "tests/support/NetWait.h"

#include "engine/net/WebRequest.h"

#include <chrono>

namespace testsupport {

bool StepUntil(engine::testing::Harness& game, const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        engine::WebRequest::Wait(5);
        game.Frames(1);
    }
    return true;
}

} // namespace testsupport
