/*
 * Serves preferences straight from the map; a missing key yields the caller's default and is not
 * added by reading.
 */
#include "platform/services/MemoryPrefStore.h"

namespace engine {

int MemoryPrefStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void MemoryPrefStore::setInt(std::string_view key, int value) {
    // Looked up by view first, so a std::string is built only for a new key.
    const auto it = m_values.find(key);
    if (it != m_values.end()) {
        it->second = value;
    } else {
        m_values.emplace(std::string(key), value);
    }
}

bool MemoryPrefStore::hasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

void MemoryPrefStore::deleteAll() { m_values.clear(); }

}  // namespace engine
