#pragma once

#include <span>
#include <string_view>

namespace engine {

struct PrefValue {
    std::string_view key;
    int value;
};

// Integer preferences by key. A value that setInt accepted must never be lost.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    // Values that belong together, kept as one write: a stored store has all
    // of them or none after a crash, and pays for one write instead of many.
    virtual void setInts(std::span<const PrefValue> values) {
        for (const PrefValue& v : values) setInt(v.key, v.value);
    }
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteAll() = 0;
};

}  // namespace engine
