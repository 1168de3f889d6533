#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using CoroutineId = std::uint64_t;
namespace detail { struct AwaitChild; }

// A stepwise task (C++20 coroutine) run by a Behaviour's StartCoroutine. It starts suspended;
// StartCoroutine runs it up to its first wait, and the frame loop resumes it once a frame, in the
// order the coroutines were started, whenever what it waits for is ready.
//   co_await NextFrame();  co_await Seconds(0.5f);  co_await RealSeconds(1);
//   co_await Until([&] { return done; });  co_await WaitForFixedUpdate();
//   co_await request;     // anything with `bool IsDone() const`
//   co_await OtherTask(); // a nested coroutine on the same host
class Coroutine {
public:
    struct promise_type {
        std::function<bool()> ready;  // empty: ready at the next resume
        bool waitFixed = false;
        bool waitFrame = false;
        std::int64_t frameAfter = 0;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class A>
        decltype(auto) await_transform(A&& awaitable) {
            if constexpr (requires { awaitable.await_ready(); }) {
                return std::forward<A>(awaitable);
            } else if constexpr (std::same_as<std::remove_cvref_t<A>, Coroutine>) {
                return detail::AwaitChild{std::move(awaitable), {}, host};
            } else {
                static_assert(requires { awaitable.IsDone(); }, "co_await needs an awaiter or an object with IsDone()");
                auto* target = &awaitable;
                return AwaitCondition{[target] { return target->IsDone(); }};
            }
        }

        struct AwaitCondition {
            std::function<bool()> condition;
            bool await_ready() const { return condition(); }
            void await_suspend(std::coroutine_handle<promise_type> h) { h.promise().ready = condition; }
            void await_resume() const {}
        };
        void* host = nullptr;  // the Behaviour that runs this task
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) { Release(); handle_ = std::exchange(other.handle_, {}); }
        return *this;
    }
    ~Coroutine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    std::coroutine_handle<promise_type> Detach() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
// co_await of a nested coroutine: it runs on the same host and the caller waits for its end.
struct AwaitChild {
    Coroutine child;
    std::function<bool()> childDone;
    void* host;
    bool await_ready();
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) { h.promise().ready = childDone; }
    void await_resume() const {}
};
}  // namespace detail

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h);
    void await_resume() const {}
};

// Resumes once `seconds` of game time (scaled) have passed.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h);
    void await_resume() const {}
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct RealSeconds {
    float seconds;
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h);
    void await_resume() const {}
};

// Resumes in the first frame in which the predicate holds (checked once a frame).
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) { h.promise().ready = predicate; }
    void await_resume() const {}
};

// Resumes after the next fixed step (after physics and contact messages).
struct WaitForFixedUpdate {
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<Coroutine::promise_type> h) { h.promise().waitFixed = true; }
    void await_resume() const {}
};

} // namespace engine
