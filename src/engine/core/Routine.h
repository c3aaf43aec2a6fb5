#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };

struct WaitRequest {
    WaitKind Kind = WaitKind::None;
    double Amount = 0.0; // seconds of game or real time, by kind
    std::function<bool()> Predicate;
};

// A timed routine written as a C++20 coroutine. It runs synchronously up to its first wait when
// started, then the owning world resumes it when the wait is over.
class Routine {
public:
    struct promise_type {
        WaitRequest Wait;
        std::exception_ptr Fault;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine to whoever runs it.
    Handle Release() {
        Handle handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

struct WaitAwaiter {
    WaitRequest Request;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().Wait = std::move(Request); }
    void await_resume() const noexcept {}
};

struct Wait {
    // Game time: stands still while the time scale is 0.
    static WaitAwaiter Seconds(double seconds) { return {{WaitKind::Seconds, seconds, {}}}; }
    // Real time: runs whatever the time scale.
    static WaitAwaiter Realtime(double seconds) { return {{WaitKind::Realtime, seconds, {}}}; }
    static WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0.0, {}}}; }
    // After this frame is rendered (screen capture happens there).
    static WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0.0, {}}}; }
    // Checked once a frame from the next frame on.
    static WaitAwaiter Until(std::function<bool()> predicate) {
        return {{WaitKind::Until, 0.0, std::move(predicate)}};
    }
};

// Identifies a started routine so its owner can stop it; 0 is no routine.
struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace engine
