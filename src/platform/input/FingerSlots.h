#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The engine's small finger ids for a device's own touch ids: the lowest
// free one from 0, given back when the finger lifts.
class FingerSlots {
public:
    // -1 when the finger is not down.
    int idOf(std::int64_t finger) const {
        for (std::size_t i = 0; i < m_fingers.size(); ++i)
            if (m_fingers[i] == finger) return static_cast<int>(i);
        return -1;
    }
    int add(std::int64_t finger) {
        if (const int known = idOf(finger); known >= 0) return known;
        const auto free = std::find(m_fingers.begin(), m_fingers.end(), std::nullopt);
        if (free != m_fingers.end()) {
            *free = finger;
            return static_cast<int>(free - m_fingers.begin());
        }
        m_fingers.emplace_back(finger);
        return static_cast<int>(m_fingers.size() - 1);
    }
    void drop(std::int64_t finger) {
        if (const int id = idOf(finger); id >= 0) m_fingers[static_cast<std::size_t>(id)].reset();
    }

private:
    std::vector<std::optional<std::int64_t>> m_fingers;  // index: the engine's finger id
};

}  // namespace engine
