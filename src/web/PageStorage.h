#pragma once

#include "platform/services/TextStorage.h"

namespace web {

// The browser's local storage: synchronous, so every write is done when the
// call returns; it refuses when full or forbidden (private modes), and says why.
class PageStorage : public engine::TextStorage {
public:
    Read read(std::string_view key) override;
    bool write(std::string_view key, std::string_view text, std::string& error) override;
    std::string where() const override { return "the browser's storage"; }
};

}  // namespace web
