/*
 * Holds preferences in memory only, and lets an owning store take or replace the whole map at
 * once.
 */
#pragma once

#include "platform/services/PrefMap.h"
#include "platform/services/PrefStore.h"

namespace engine {

class MemoryPrefStore : public PrefStore {
public:
    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void deleteAll() override;

    const PrefMap& values() const { return m_values; }
    // Drops all earlier values instead of merging, and bypasses setInt.
    void replaceAll(PrefMap values) { m_values = std::move(values); }

private:
    PrefMap m_values;
};

}  // namespace engine
