#pragma once

#include <string_view>

namespace engine {

// Integer preferences by key. A value that setInt accepted must never be lost.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteAll() = 0;
};

}  // namespace engine
