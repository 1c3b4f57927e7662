/*
 * Starts, resumes and ends coroutines held in numbered slots. An entry keeps the outermost
 * coroutine as top and the innermost suspended one as point: resuming happens at point, while
 * completion and destruction go by top. Each wait records its kind and frame through suspend, and
 * resumeDue later tests it. Ending a routine frees the slot and raises its generation, which makes
 * old handles read as ended.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/scene/ContentContext.h"

namespace engine {

void suspendRoutineUntil(Routine::Handle handle, std::function<bool()> condition) {
    auto& promise = handle.promise();
    promise.scheduler->suspendUntil(promise.slot, handle, std::move(condition));
}

RoutineScheduler::~RoutineScheduler() { stopEverything(); }

inline void RoutineScheduler::resumeSlot(std::uint32_t slot) {
    {
        Entry& entry = m_entries[slot - 1];
        entry.running = true;
        // Cleared before resuming, because the routine may store its next condition during the
        // resume and a later clear would wipe it.
        if (entry.kind == WaitKind::Condition) m_conditions[slot - 1] = nullptr;
        ContentContext::Scope scope(entry.label, "routine");
        entry.point.resume();
    }
    // The vector may have grown while the routine ran.
    Entry& entry = m_entries[slot - 1];
    entry.running = false;
    // When an awaited step finishes, control passes on to its parent within the same resume, so
    // only top being done means that the whole routine is over.
    if (entry.top.done() || entry.stopRequested) finish(slot);
}

RoutineHandle RoutineScheduler::start(Routine routine, Id owner, std::string_view label) {
    Routine::Handle top = routine.release();
    if (!top) return {};
    std::uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        m_entries.emplace_back();
        m_conditions.emplace_back();
        // Slots count from 1, since 0 marks an empty handle; slot 1 is index 0.
        slot = static_cast<std::uint32_t>(m_entries.size());
    }
    Entry& entry = m_entries[slot - 1];
    entry.top = top;
    entry.point = top;
    entry.owner = owner;
    entry.label = label;
    entry.active = true;
    entry.stopRequested = false;
    entry.kind = WaitKind::NextFrame;
    entry.suspendedFrame = m_clock.frame;
    top.promise().scheduler = this;
    top.promise().slot = slot;
    // Taken before the first step: if the routine ends in that step, finish raises the generation
    // and the returned handle already reads as ended.
    const RoutineHandle handle{slot, entry.generation};
    resumeSlot(slot);
    return handle;
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    if (!handle || handle.slot > m_entries.size()) return false;
    const Entry& entry = m_entries[handle.slot - 1];
    return entry.active && entry.generation == handle.generation;
}

void RoutineScheduler::suspendUntil(std::uint32_t slot, std::coroutine_handle<> point, std::function<bool()> condition) {
    // The wait is recorded first, then its callable goes in the parallel vector at the same index.
    suspend(slot, point, WaitKind::Condition, 0, {});
    m_conditions[slot - 1] = std::move(condition);
}

bool RoutineScheduler::due(const Entry& entry) const {
    // Times are sums of float steps: a hair of tolerance keeps 2.0 s at 120 frames.
    constexpr double kEpsilon = 1e-7;
    switch (entry.kind) {
        case WaitKind::NextFrame: return true;
        // A wait of 2 seconds begun at game time 10 has until = 12 and is over once the clock
        // reaches 12, less the tolerance.
        case WaitKind::GameSeconds: return m_clock.gameTime + kEpsilon >= entry.until;
        case WaitKind::RealSeconds: return m_clock.realTime + kEpsilon >= entry.until;
        case WaitKind::Condition: {
            const auto& condition = m_conditions[static_cast<std::size_t>(&entry - m_entries.data())];
            return !condition || condition();
        }
        case WaitKind::OtherRoutine: return !running(entry.other);
    }
    return true;
}

void RoutineScheduler::resumeDue() {
    // Slots added during the pass lie beyond this count. A freed slot reused during the pass is
    // skipped by the frame test, as start stamps it with the current frame.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = m_entries[i];
        if (!entry.active || entry.suspendedFrame == m_clock.frame) continue;
        if (!due(entry)) continue;
        resumeSlot(static_cast<std::uint32_t>(i + 1));
    }
}

void RoutineScheduler::finish(std::uint32_t slot) {
    Entry& entry = m_entries[slot - 1];
    Routine::Handle top = entry.top;
    // The slot is emptied and released before the frame is destroyed, so destructors that call
    // back in find this routine already ended. Handle {3, 1} stops matching once slot 3 moves to
    // generation 2.
    entry.top = {};
    entry.point = {};
    m_conditions[slot - 1] = nullptr;
    entry.active = false;
    entry.stopRequested = false;
    ++entry.generation;
    m_free.push_back(slot);
    // Destroying the frame may end other routines through their destructors.
    if (top) top.destroy();
}

// A routine stopped from inside itself ends when it next suspends.
void RoutineScheduler::stopSlot(std::uint32_t slot) {
    Entry& entry = m_entries[slot - 1];
    // A coroutine may not be destroyed while it executes, so a running one is only marked and
    // resumeSlot finishes it when control returns.
    if (entry.running)
        entry.stopRequested = true;
    else
        finish(slot);
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (running(handle)) stopSlot(handle.slot);
}

void RoutineScheduler::stopAll(Id owner) {
    // Goes by index and reads the size afresh, as destructors run by a stop may change the
    // entries.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].active && m_entries[i].owner == owner) stopSlot(static_cast<std::uint32_t>(i + 1));
}

void RoutineScheduler::stopEverything() {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].active) stopSlot(static_cast<std::uint32_t>(i + 1));
}

}  // namespace engine
