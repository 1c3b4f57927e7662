#include "platform/services/FilePrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/DebugLog.h"
#include "platform/services/BrokenFileSetAside.h"
#include "platform/services/DurableFile.h"
#include "platform/services/LogText.h"
#include "platform/services/PrefFileFormat.h"
#include "platform/services/PrefsPath.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::chrono::seconds kStaleTempAge{60};

std::string passwdHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return found->pw_dir ? std::string(found->pw_dir) : std::string();
}

}  // namespace

FilePrefStore::FilePrefStore(fs::path path) : m_path(std::move(path)) { load(); }

fs::path FilePrefStore::defaultPath() {
    fs::path path = prefsPathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (path.empty()) path = prefsPathFrom(nullptr, passwdHome().c_str());
    // Last resort so the game still runs: next to wherever it was started.
    return path.empty() ? fs::path("tinybistro-prefs.txt") : path;
}

int FilePrefStore::getInt(std::string_view key, int defaultValue) const {
    return m_values.getInt(key, defaultValue);
}

bool FilePrefStore::hasKey(std::string_view key) const { return m_values.hasKey(key); }

void FilePrefStore::setInt(std::string_view key, int value) {
    m_values.setInt(key, value);
    save();
}

void FilePrefStore::deleteAll() {
    m_values.deleteAll();
    save();
}

void FilePrefStore::load() {
    removeStaleTempFiles(m_path, kStaleTempAge);
    std::string content;
    std::string error;
    switch (readWholeFile(m_path, content, error)) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            setAside(error);
            return;
        case ReadStatus::Ok:
            break;
    }
    PrefMap values;
    if (decodePrefFile(content, values, error)) {
        m_values.replaceAll(std::move(values));
    } else {
        setAside(error);
    }
}

bool FilePrefStore::setAside(std::string_view reason) {
    fs::path movedTo;
    std::string error;
    const bool moved = setAsideBrokenFile(m_path, movedTo, error);
    if (moved) {
        debugLog().write("prefs: cannot use " + logSafe(m_path.string()) + " (" + logSafe(reason) +
                         "); moved it to " + logSafe(movedTo.string()) + "; none of its values are loaded");
    } else if (!m_brokenFileInTheWay) {
        debugLog().write("prefs: cannot use " + logSafe(m_path.string()) + " (" + logSafe(reason) +
                         ") nor move it aside (" + logSafe(error) +
                         "); keeping preferences in memory only so that file is not overwritten");
    }
    m_brokenFileInTheWay = !moved;
    m_brokenReason = moved ? std::string() : std::string(reason);
    m_savedToDisk = moved;
    return moved;
}

void FilePrefStore::save() {
    if (m_brokenFileInTheWay && !setAside(std::string(m_brokenReason))) return;
    std::string error;
    if (replaceFileDurably(m_path, encodePrefFile(m_values.values()), error)) {
        if (m_failureLogged) debugLog().write("prefs: saving to " + logSafe(m_path.string()) + " works again");
        m_failureLogged = false;
        m_savedToDisk = true;
        return;
    }
    m_savedToDisk = false;
    // Once per failing stretch: the game may set values often and the log must stay readable.
    if (!m_failureLogged) {
        debugLog().write("prefs: cannot save (" + logSafe(error) + "); keeping preferences in memory");
        m_failureLogged = true;
    }
}

}  // namespace engine
