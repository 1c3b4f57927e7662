#pragma once

#include <string>

#include "platform/services/WrittenThroughPrefStore.h"

namespace engine {

class TextStorage;

// Preferences as one text (the preference file's format) under one key of a
// text storage, written whole at every change. A text that cannot be used is
// kept under "<key>.broken-<n>" (never overwritten) and the game starts from
// defaults; while the storage refuses to write, values stay in memory, one
// line says so, and the next change tries again.
class StoragePrefStore : public WrittenThroughPrefStore {
public:
    StoragePrefStore(TextStorage& storage, std::string key);

    // False while the values in memory are not all stored.
    bool saved() const { return m_saved; }

private:
    void load();
    // Keeps the unusable text under a key of its own; false when it cannot.
    bool keepBroken(const std::string& text, const std::string& reason);
    void save() override;

    TextStorage& m_storage;
    std::string m_key;
    bool m_saved = true;
    // An unusable text that could not be kept elsewhere: writing would lose it.
    bool m_brokenInTheWay = false;
    bool m_failureLogged = false;
};

}  // namespace engine
