#pragma once
// Routines: C++20 coroutines started by a component. Inside one:
//   co_await NextFrame{};                 // resumes in the next frame, after the per-frame calls
//   co_await WaitForSeconds{1.5f};        // scaled time
//   co_await WaitForSecondsRealtime{1.f}; // unscaled time
//   co_await WaitForEndOfFrame{};         // after rendering
//   co_await WaitUntil{[&]{ return ready; }};
//   co_await OtherRoutine();              // runs it and waits for it to finish
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

enum class WaitKind { None, Frame, Seconds, RealSeconds, EndOfFrame, Until, Routine };

// A handle to a started routine.
struct Coroutine {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        promise_type* promise;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;
        uint64_t awaited = 0;
        std::function<bool()> condition;
        void* owner = nullptr;  // the Component that runs it; set by the scheduler

        // Frames come from blocks kept by size, so starting a routine takes nothing from the heap once
        // one as big has ended.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(Coroutine other);
        WaitAwaiter await_transform(Routine sub);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    Handle handle;
};

}  // namespace engine
