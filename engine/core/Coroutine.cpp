/*
 * Turns waits into ready predicates stored in the coroutine's promise, and logs exceptions that
 * escape a coroutine body.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

#include <exception>

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    std::string where = host ? DemangledName(typeid(*static_cast<Behaviour*>(host))) : std::string("coroutine");
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(where + " coroutine: " + e.what());
    } catch (...) {
        Log::Exception(where + " coroutine: unknown exception");
    }
}

bool detail::AwaitChild::await_ready() {
    auto id = Runtime::StartCoroutine(static_cast<Behaviour*>(host), std::move(child));
    // A child that ended without waiting lets the caller go on in the same frame; otherwise
    // childDone must be set before await_suspend copies it.
    if (!Runtime::IsCoroutineRunning(id)) return true;
    childDone = [id] { return !Runtime::IsCoroutineRunning(id); };
    return false;
}

void NextFrame::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) {
    auto frame = Time::FrameCount();
    h.promise().ready = [frame] { return Time::FrameCount() > frame; };
}

void Seconds::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) {
    double due = Time::TotalTimeAsDouble() + seconds;
    // The slack absorbs rounding in the summed time: with due at 0.5, a clock at 0.4999995 counts
    // as reached instead of costing another frame.
    h.promise().ready = [due] { return Time::TotalTimeAsDouble() + 1e-6 >= due; };
}

void RealSeconds::await_suspend(std::coroutine_handle<Coroutine::promise_type> h) {
    double due = Time::RealtimeAsDouble() + seconds;
    h.promise().ready = [due] { return Time::RealtimeAsDouble() + 1e-6 >= due; };
}

} // namespace engine
