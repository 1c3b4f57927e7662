#pragma once

#include <span>
#include <string_view>

#include "platform/services/MemoryPrefStore.h"
#include "platform/services/PrefStore.h"

namespace engine {

// Values kept in memory and written out whole after every change: the file
// store and the browser's storage store differ only in how save() writes.
class WrittenThroughPrefStore : public PrefStore {
public:
    int getInt(std::string_view key, int defaultValue) const override { return m_values.getInt(key, defaultValue); }
    bool hasKey(std::string_view key) const override { return m_values.hasKey(key); }
    void setInt(std::string_view key, int value) override {
        m_values.setInt(key, value);
        save();
    }
    void setInts(std::span<const PrefValue> values) override {
        for (const PrefValue& v : values) m_values.setInt(v.key, v.value);
        save();
    }
    void deleteAll() override {
        m_values.deleteAll();
        save();
    }

protected:
    // Writes every value in m_values; a failure is the store's own to report.
    virtual void save() = 0;

    MemoryPrefStore m_values;
};

}  // namespace engine
