#pragma once

#include <cstdint>

#include "platform/core/PlainArray.h"

namespace engine {

// A small id passed by value: slot index from 1 (so a zeroed id is empty)
// and a generation that changes each time the slot is freed, so an id that
// outlives its target reads as empty instead of reaching a reused slot.
struct Id {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(Id, Id) = default;
};

// Maps ids to live pointers. One table serves every object and component of
// the process, so a reference resolves without knowing its engine.
class SlotTable {
public:
    constexpr SlotTable() = default;
    Id add(void* target);
    void remove(Id id);
    void* get(Id id) const {
        if (id.index == 0 || id.index > m_slots.size()) return nullptr;
        const Slot& slot = m_slots[id.index - 1];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    // Goes up with every removal: a holder of raw pointers that saw the same
    // count last time knows they are all still alive.
    std::uint64_t removals() const { return m_removals; }

private:
    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 1;
    };
    PlainArray<Slot> m_slots;
    PlainArray<std::uint32_t> m_free;
    std::uint64_t m_removals = 0;
};

// Constant-initialised, so it is ready before any static constructor runs.
extern constinit SlotTable g_slots;
inline SlotTable& slots() { return g_slots; }

}  // namespace engine
