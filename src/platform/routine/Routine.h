#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/routine/Coroutine.h"
#include "platform/routine/FramePool.h"

namespace engine {

class RoutineScheduler;

// Names a started routine; reads as ended once the routine is gone.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
};

// A timed routine: a lazy, move-only coroutine that its owner's scheduler
// resumes. co_await another Routine to run it as a step and continue after it.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle done) noexcept {
            if (auto next = done.promise().continuation) return next;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::coroutine_handle<> continuation;

        static void* operator new(std::size_t size) { return allocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { freeRoutineFrame(frame, size); }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& child = m_handle.promise();
        child.scheduler = parent.promise().scheduler;
        child.slot = parent.promise().slot;
        child.continuation = parent;
        return m_handle;
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, Condition, OtherRoutine };

// Hands a suspended routine to its scheduler (defined inline with the scheduler).
inline void suspendRoutine(Routine::Handle handle, WaitKind kind, double seconds, RoutineHandle other);
void suspendRoutineUntil(Routine::Handle handle, std::function<bool()> condition);

// What a routine can wait for. Plain waits carry no callable, so a wait
// costs no allocation.
struct RoutineWait {
    WaitKind kind;
    double seconds = 0;
    RoutineHandle other;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { suspendRoutine(handle, kind, seconds, other); }
    void await_resume() const noexcept {}
};

struct ConditionWait {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { suspendRoutineUntil(handle, std::move(condition)); }
    void await_resume() const noexcept {}
};

inline RoutineWait nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
inline RoutineWait waitSeconds(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
inline RoutineWait waitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline RoutineWait waitFor(RoutineHandle other) { return {WaitKind::OtherRoutine, 0, other}; }
// Resumes in the first later frame in which the condition holds.
inline ConditionWait waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

}  // namespace engine

// The scheduler's inline wait needs its full type wherever a routine waits.
#include "platform/routine/RoutineScheduler.h"
