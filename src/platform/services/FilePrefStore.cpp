/*
 * Loads preferences once at construction and rewrites the whole file on each save. Two conditions
 * block writing: an unusable regular file that could not be moved aside, which each save tries to
 * move again, and something other than a regular file at the path, which is final. Values stay in
 * memory throughout, and repeated failures are reported once, not on every change.
 */
#include "platform/services/FilePrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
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
    // pw_dir points into the local buffer, so it is copied to a string before returning.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return found->pw_dir ? std::string(found->pw_dir) : std::string();
}

}  // namespace

FilePrefStore::FilePrefStore(fs::path path, ProblemReport report)
    : m_path(std::move(path)), m_report(std::move(report)) {
    // Loading may already call the report function, so it has to work before the constructor
    // returns.
    load();
}

void FilePrefStore::reportOnStderr(const std::string& line) { std::cerr << line << '\n'; }

fs::path FilePrefStore::defaultPath() {
    fs::path path = prefsPathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (path.empty()) path = prefsPathFrom(nullptr, passwdHome().c_str());
    // Last resort so the game still runs: next to wherever it was started.
    return path.empty() ? fs::path("tinybistro-prefs.txt") : path;
}

void FilePrefStore::load() {
    removeStaleTempFiles(m_path, kStaleTempAge);
    std::string content;
    std::string error;
    std::string kindName;
    switch (pathKind(m_path, kindName)) {
        case PathKind::Missing:
            return;
        case PathKind::Other:
            refuse(kindName);
            return;
        case PathKind::RegularFile:
        // A path that could not be looked at still goes to the read, whose own error then becomes
        // the reason for setting the file aside.
        case PathKind::Unknown:
            break;
    }
    switch (readWholeFile(m_path, kMaxFileBytes, content, error)) {
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
            setAside(error);
            return;
        case ReadStatus::Ok:
            break;
    }
    // Decoded into a local map, so a file that fails halfway leaves none of its values in the
    // store.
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
        problem("prefs: cannot use " + logSafe(m_path.string()) + " (" + logSafe(reason) + "); moved it to " +
                logSafe(movedTo.string()) + "; none of its values are loaded");
    } else if (!m_brokenFileInTheWay) {
        // Reported only the first time: save tries the move again on each change and would repeat
        // the line.
        problem("prefs: cannot use " + logSafe(m_path.string()) + " (" + logSafe(reason) + ") nor move it aside (" +
                logSafe(error) + "); keeping preferences in memory only so that file is not overwritten");
    }
    m_brokenFileInTheWay = !moved;
    m_brokenReason = moved ? std::string() : std::string(reason);
    m_savedToDisk = moved;
    return moved;
}

void FilePrefStore::refuse(const std::string& kindName) {
    // Nothing resets this, so every later save returns early, even if the path becomes free again.
    m_refused = true;
    m_refusedKind = kindName;
    m_savedToDisk = false;
    problem("prefs: " + logSafe(m_path.string()) + " is " + kindName +
            ", not a preference file; it is left as it is and preferences are kept in memory only");
}

void FilePrefStore::save() {
    if (m_refused) {
        m_savedToDisk = false;
        // After a refusal while loading, the first change logs once more and later ones stay
        // quiet. A refusal found by save itself has set the flag already.
        if (!m_failureLogged)
            problem("prefs: not saved: " + logSafe(m_path.string()) + " is " + m_refusedKind +
                    "; preferences are kept in memory only");
        m_failureLogged = true;
        return;
    }
    // Passes a copy because setAside assigns m_brokenReason while its parameter is only a view.
    if (m_brokenFileInTheWay && !setAside(std::string(m_brokenReason))) return;
    // Put there while the game ran: a rename would replace it.
    if (std::string kindName; pathKind(m_path, kindName) == PathKind::Other) {
        refuse(kindName);
        m_failureLogged = true;
        return;
    }
    std::string error;
    if (replaceFileDurably(m_path, encodePrefFile(m_values.values()), error)) {
        // The flag also marks a failing stretch: two failed saves and then a good one give two
        // lines, one for the first failure and one here.
        if (m_failureLogged) problem("prefs: saving to " + logSafe(m_path.string()) + " works again");
        m_failureLogged = false;
        m_savedToDisk = true;
        return;
    }
    m_savedToDisk = false;
    // Once per failing stretch: the game may set values often and the log must stay readable.
    if (!m_failureLogged) {
        problem("prefs: cannot save (" + logSafe(error) + "); keeping preferences in memory");
        m_failureLogged = true;
    }
}

void FilePrefStore::problem(const std::string& line) {
    debugLog().write(line);
    // The report function may be empty; the line then goes to the debug log alone.
    if (m_report) m_report(line);
}

}  // namespace engine
