#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/routine/Routine.h"

namespace engine {

// Owns every running routine. Routines live in contiguous slots reused
// through a free list; each belongs to a component and ends with it.
class RoutineScheduler {
public:
    struct Clock {
        double gameTime = 0;
        double realTime = 0;
        std::uint64_t frame = 0;
    };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once; label names the owner in content reports.
    RoutineHandle start(Routine routine, Id owner, std::string_view label);
    bool running(RoutineHandle handle) const;
    void stop(RoutineHandle handle);
    void stopAll(Id owner);
    void stopEverything();

    // Resumes every routine whose wait is over; a routine never resumes in
    // the frame in which it last suspended.
    void resumeDue();

    void setClock(const Clock& clock) { m_clock = clock; }
    const Clock& clock() const { return m_clock; }
    std::size_t count() const { return m_entries.size() - m_free.size(); }

    // Inline: every wait of every routine comes through here.
    void suspend(std::uint32_t slot, std::coroutine_handle<> point, WaitKind kind, double seconds,
                 RoutineHandle other) {
        Entry& entry = m_entries[slot - 1];
        entry.point = point;
        entry.kind = kind;
        entry.suspendedFrame = m_clock.frame;
        entry.other = other;
        entry.until = kind == WaitKind::GameSeconds   ? m_clock.gameTime + seconds
                      : kind == WaitKind::RealSeconds ? m_clock.realTime + seconds
                                                      : 0;
    }
    void suspendUntil(std::uint32_t slot, std::coroutine_handle<> point, std::function<bool()> condition);

private:
    struct Entry {
        Routine::Handle top;
        std::coroutine_handle<> point;
        Id owner;
        std::string_view label;
        double until = 0;
        RoutineHandle other;
        std::uint64_t suspendedFrame = 0;
        std::uint32_t generation = 1;
        WaitKind kind = WaitKind::NextFrame;
        bool active = false;
        bool running = false;
        bool stopRequested = false;
    };

    bool due(const Entry& entry) const;
    void resumeSlot(std::uint32_t slot);
    void finish(std::uint32_t slot);
    void stopSlot(std::uint32_t slot);

    std::vector<Entry> m_entries;
    std::vector<std::function<bool()>> m_conditions;  // by slot, for condition waits only
    std::vector<std::uint32_t> m_free;
    Clock m_clock;
};

inline void suspendRoutine(Routine::Handle handle, WaitKind kind, double seconds, RoutineHandle other) {
    auto& promise = handle.promise();
    promise.scheduler->suspend(promise.slot, handle, kind, seconds, other);
}

}  // namespace engine
