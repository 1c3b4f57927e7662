/*
 * Fills and frees the slots behind ids, reusing the last freed slot first.
 */
#include "platform/core/Handle.h"

namespace engine {

Id SlotTable::add(void* target) {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        m_slots.push_back({});
        index = static_cast<std::uint32_t>(m_slots.size());
    }
    Slot& slot = m_slots[index - 1];
    slot.target = target;
    return {index, slot.generation};
}

void SlotTable::remove(Id id) {
    // A stale or repeated remove stops here; otherwise one index could enter m_free twice and two
    // targets would share a slot.
    if (!get(id)) return;
    Slot& slot = m_slots[id.index - 1];
    slot.target = nullptr;
    ++slot.generation;
    ++m_removals;
    m_free.push_back(id.index);
}

constinit SlotTable g_slots;

}  // namespace engine
