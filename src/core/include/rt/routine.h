#pragma once
// Timed routines on C++20 coroutines.
//
//   rt::Routine Blink(rt::ObjRef g) {
//       g->setActive(false);
//       co_await rt::Delay{0.5f};   // resumes in the first frame at least 0.5 s of game time later
//       g->setActive(true);
//   }
//   ...
//   launch(Blink(target));          // first step runs now, inside this call
//
// Waits: Delay (game time), AfterDraw (after drawing, before presenting),
// NextFrame (one frame: resumes after the next frame's onFrame calls). A routine stops when its
// component's object is deactivated or destroyed. An error in a step is written to the log
// and ends that routine only.
#include <coroutine>
#include <exception>
#include <utility>

namespace rt {

enum class WaitKind { None, Seconds, AfterDraw, NextFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;  // for WaitKind::Seconds
        double waitStart = 0;  // game time when the wait began (set by the world)
        long long waitFrame = 0;  // frame number when the wait began (set by the world)
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    void reset() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

// The awaitables only record what the routine waits for; the world that runs the step stamps
// the wait with its own time and frame when the step returns.
struct Delay {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct AfterDraw {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::AfterDraw; }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

}  // namespace rt
