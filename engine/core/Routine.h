#pragma once
// Timed sequences: C++20 coroutines returning Routine.
//
// The body runs at once, inside the call that makes it, up to its first wait. Awaiting a
// nested routine resumes nothing itself: the child already ran up to its first wait, and
// the parent suspends only while the child is unfinished (await_suspend returns bool). A
// child that finishes later hands its parent to the scheduler, which resumes it from its
// own loop. No resume ever nests inside another, so the stack stays flat in debug and
// sanitizer builds, where g++ 12 does not turn symmetric transfer into a tail call.
//
// A Routine owns its coroutine frame; destroying it (the owner component went away)
// destroys the frame and the frames of the children it awaits, and each frame withdraws
// its pending wait, so a cancelled sequence never resumes and leaks nothing.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Routine;

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };
struct Task;

struct RoutinePromise {
    Routine get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept;
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    ~RoutinePromise();

    // Scheduler bookkeeping.
    WaitKind wait = WaitKind::None;
    int32_t slot = -1;       // index in the scheduler's wait list while waiting
    uint64_t sinceFrame = 0; // a wait is never over in the frame it began
    double deadline = 0;
    std::function<bool()> until;
    RoutinePromise* parent = nullptr; // the routine awaiting this one
    Task* task = nullptr;             // set on the root of a started sequence
    bool finished = false;

    std::coroutine_handle<RoutinePromise> handle() {
        return std::coroutine_handle<RoutinePromise>::from_promise(*this);
    }
    Task* rootTask();
};

using RoutineHandle = std::coroutine_handle<RoutinePromise>;

// Registers the promise's wait with the scheduler of the running app.
void BeginWait(RoutinePromise& p, WaitKind kind, double deadline = 0, std::function<bool()> until = {});
void ChildFinished(RoutinePromise& child) noexcept;

} // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineHandle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !h_ || h_.promise().finished; }
    void reset() {
        if (h_) std::exchange(h_, {}).destroy();
    }
    detail::RoutineHandle handle() const { return h_; }

    struct Awaiter {
        Routine& child;
        bool await_ready() const noexcept { return child.done(); }
        bool await_suspend(detail::RoutineHandle parent) noexcept {
            child.h_.promise().parent = &parent.promise();
            return true;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return {*this}; }
    Awaiter operator co_await() && noexcept { return {*this}; }

private:
    detail::RoutineHandle h_;
};

inline Routine detail::RoutinePromise::get_return_object() {
    return Routine(handle());
}

inline auto detail::RoutinePromise::final_suspend() noexcept {
    struct Final {
        bool await_ready() noexcept { return false; }
        void await_suspend(RoutineHandle h) noexcept { ChildFinished(h.promise()); }
        void await_resume() noexcept {}
    };
    return Final{};
}

namespace detail {
template <WaitKind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineHandle h) { BeginWait(h.promise(), K); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resume in the next frame, after Update.
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame> {};
// Resume at the end of this frame, after drawing.
struct EndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};

// Resume after this many seconds of game time (stands still while the time scale is 0).
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h);
    void await_resume() const noexcept {}
};

// Resume after this many seconds of real time.
struct RealSeconds {
    double seconds;
    explicit RealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h);
    void await_resume() const noexcept {}
};

// Resume in the first frame (after this one) in which the condition holds.
struct Until {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) {
        detail::BeginWait(h.promise(), detail::WaitKind::Until, 0, std::move(condition));
    }
    void await_resume() const noexcept {}
};

} // namespace engine
