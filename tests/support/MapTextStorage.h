#pragma once

#include <map>
#include <string>

#include "platform/services/TextStorage.h"

namespace engine::testkit {

// A text storage in memory that can be told to refuse, as a browser's does
// when it is full or forbidden.
class MapTextStorage : public TextStorage {
public:
    Read read(std::string_view key) override {
        if (!readError.empty()) return {std::nullopt, readError};
        const auto it = texts.find(std::string(key));
        return {it == texts.end() ? std::nullopt : std::optional<std::string>(it->second), {}};
    }
    bool write(std::string_view key, std::string_view text, std::string& error) override {
        ++writes;
        if (!writeError.empty()) {
            error = writeError;
            return false;
        }
        texts[std::string(key)] = std::string(text);
        return true;
    }
    std::string where() const override { return "the test's storage"; }

    std::map<std::string, std::string> texts;
    std::string readError, writeError;
    int writes = 0;
};

}  // namespace engine::testkit
