// Timed routines: C++20 coroutines that a component starts and the engine resumes.
//
//   Routine Blink() {
//       co_await WaitForSeconds{1};   // scaled scene time: stands still at time scale 0
//       co_await EndOfFrame{};
//       co_await WaitUntil{[this] { return ready; }};
//   }
//   StartRoutine("Blink", Blink());
//
//   RoutineId fade = StartRoutine("Fade", Fade());   // a handle: stop it, or wait for it
//   co_await RoutineEnded(fade);
//
// A routine runs synchronously up to its first wait. Each wait is recorded in the routine's
// own promise, so waiting allocates nothing; the only allocation is the coroutine frame.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform {

// Names one started routine. Ids are never reused, so a kept id cannot stop or wait for a
// later routine that happens to take the old one's place; 0 is no routine.
struct RoutineId {
    std::uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    bool operator==(const RoutineId&) const = default;
};

struct WaitRequest {
    enum class Kind { None, Seconds, SecondsRealtime, SceneTime, NextFrame, EndOfFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0.0;      // asked-for length of a timed wait
    double deadline = 0.0;     // set by the scheduler when it takes the request, or, for
                               // SceneTime, by the routine
    bool deadlineSet = false;
    bool (*test)(const void*) = nullptr;  // Until: calls the predicate that lives in the awaiter
    const void* predicate = nullptr;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a pool of reused blocks, so routines started every frame (award
        // boxes, coin credits) allocate nothing once the game has warmed up.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled scene time.
struct WaitForSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const noexcept {
        return {{WaitRequest::Kind::Seconds, seconds}};
    }
};

// Waits until scaled scene time reaches `time`.
struct WaitForSceneTime {
    double time;
    detail::WaitAwaiter operator co_await() const noexcept {
        WaitRequest w{WaitRequest::Kind::SceneTime};
        w.deadline = time;
        return {w};
    }
};

// The waits of a loop that does something every `period` seconds of scene time. Each
// deadline is the last one plus the period, so the loop keeps its rate whatever the frame
// rate; a fresh wait from each wake-up would start late by part of a frame every time.
class Every {
public:
    Every(double now, double period) : due_(now), period_(period) {}
    WaitForSceneTime Next() {
        due_ += period_;
        return {due_};
    }

private:
    double due_;
    double period_;
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    double seconds;
    detail::WaitAwaiter operator co_await() const noexcept {
        return {{WaitRequest::Kind::SecondsRealtime, seconds}};
    }
};

// Resumes in the next frame, after the frame updates.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const noexcept {
        return {{WaitRequest::Kind::NextFrame}};
    }
};

// Resumes at the end of the current frame, after it has been drawn.
struct EndOfFrame {
    detail::WaitAwaiter operator co_await() const noexcept {
        return {{WaitRequest::Kind::EndOfFrame}};
    }
};

// Resumes in the first frame in which the predicate holds (tested once per frame).
template <class Pred>
struct WaitUntil {
    Pred predicate;

    // The awaiter keeps the predicate alive inside the coroutine frame while it waits.
    struct Awaiter {
        Pred predicate;
        bool await_ready() { return predicate(); }
        void await_suspend(Routine::Handle h) noexcept {
            WaitRequest& w = h.promise().wait;
            w = WaitRequest{WaitRequest::Kind::Until};
            w.predicate = &predicate;
            w.test = [](const void* p) { return (*static_cast<Pred*>(const_cast<void*>(p)))(); };
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{std::move(predicate)}; }
};
template <class Pred>
WaitUntil(Pred) -> WaitUntil<Pred>;

}  // namespace platform
