/*
 * Keeps preferences in memory and rewrites the whole file on each save. The constructor checks the
 * path, takes the lock and loads, in that order, and each step may leave the store unable to
 * write. Three conditions bar a save: another game holding the lock, m_refused and
 * m_brokenFileInTheWay; only the last is tried again. m_savedToDisk follows the outcome, while
 * m_failureLogged keeps repeated failures from filling the log.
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
#include "platform/services/LogText.h"
#include "platform/services/PrefsPath.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The age test still matters when no lock could be had, since another game's writer may then be at
// work beside this one.
constexpr std::chrono::seconds kStaleTempAge{60};

// getpwuid_r puts the strings into buffer, so the result has to be copied before buffer goes away.
// An unknown user is reported as success with found left null, hence both tests.
std::string passwdHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return found->pw_dir ? std::string(found->pw_dir) : std::string();
}

// Appends instead of replacing the extension: prefs.txt gives prefs.txt.lock. The lock needs a
// file of its own because each save renames a new file over m_path, and a lock on the old one
// would no longer guard the path.
fs::path lockFileOf(const fs::path& path) {
    fs::path lock = path;
    lock += ".lock";
    return lock;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

}  // namespace

// After the early return m_lock stays empty and openElsewhere() is false; m_refused, set inside
// ours(), is then what stops later saves.
FilePrefStore::FilePrefStore(fs::path path, ProblemReport report)
    : m_path(std::move(path)), m_report(std::move(report)) {
    // Nothing, not even a lock file beside it, for a path that is not ours (`--prefs /dev/null`, `--prefs notes.txt`).
    if (!ours()) return;
    // Taken before the values are read: read before, they could be another game's older ones.
    m_lock.emplace(lockFileOf(m_path));
    if (m_lock->state() == FileLock::State::Unavailable && !m_lock->error().empty())
        // A file system without locks still keeps the game's progress; only two windows at once can clash there.
        debugLog().write("prefs: cannot lock " + logSafe(m_path.string()) + " (" + logSafe(m_lock->error()) +
                         "); saving without a lock");
    load();
    // Asked after load(), so a second game has the stored values before it is told that it will
    // not save.
    if (openElsewhere()) {
        m_savedToDisk = false;
        problem(std::string(kOpenElsewhere) + logSafe(m_path.string()) +
                "; this game plays with the values it read, in memory only, and saves nothing");
    }
}

void FilePrefStore::reportOnStderr(const std::string& line) { std::cerr << line << '\n'; }

fs::path FilePrefStore::defaultPath() {
    fs::path path = prefsPathFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // The temporary string lives until the end of the full expression, so the pointer stays valid
    // during the call.
    if (path.empty()) path = prefsPathFrom(nullptr, passwdHome().c_str());
    // Last resort so the game still runs: next to wherever it was started.
    return path.empty() ? fs::path("tinybistro-prefs.txt") : path;
}

// Runs before the lock is taken, so it only looks. Missing, unreadable and empty files all count
// as ours here; load() deals with them once the lock has been tried.
bool FilePrefStore::ours() {
    std::string kindName;
    switch (pathKind(m_path, kindName)) {
        case PathKind::Missing:
        case PathKind::Unknown:
            return true;
        case PathKind::Other:
            refuse("is " + kindName + ", not a preference file");
            return false;
        case PathKind::RegularFile:
            break;
    }
    std::string content;
    std::string error;
    const ReadStatus status = readWholeFile(m_path, kMaxFileBytes, content, error);
    // TooLarge goes on to the header check because content then holds the first bytes, enough to
    // tell a large file of somebody else's from a broken one of ours.
    if (status != ReadStatus::Ok && status != ReadStatus::TooLarge) return true;
    // The first line alone decides the kind. Without a newline find gives npos, and substr then
    // takes the whole text.
    const PrefFileRead head = readPrefFile(content.substr(0, content.find('\n')));
    if (head.kind == PrefFileRead::Kind::NotOurs || head.kind == PrefFileRead::Kind::OtherVersion) {
        // For these two kinds loadRead only refuses; it loads no values.
        loadRead(head);
        return false;
    }
    return true;
}

void FilePrefStore::load() {
    // Another game's writer may be between creating and renaming its temp file.
    if (!openElsewhere()) removeStaleTempFiles(m_path, kStaleTempAge);
    std::string content;
    std::string error;
    std::string kindName;
    // Looked at again because the path may have changed between ours() and the lock being taken.
    switch (pathKind(m_path, kindName)) {
        case PathKind::Missing:
            return;
        case PathKind::Other:
            refuse("is " + kindName + ", not a preference file");
            return;
        case PathKind::RegularFile:
        case PathKind::Unknown:
            break;
    }
    switch (readWholeFile(m_path, kMaxFileBytes, content, error)) {
        // A first start: m_values stays empty and m_savedToDisk stays true, as there is nothing
        // unsaved.
        case ReadStatus::Missing:
            return;
        case ReadStatus::Failed:
        case ReadStatus::TooLarge:
            if (!openElsewhere()) setAside(error);
            return;
        case ReadStatus::Ok:
            break;
    }
    loadRead(readPrefFile(content));
}

void FilePrefStore::loadRead(PrefFileRead read) {
    switch (read.kind) {
        case PrefFileRead::Kind::Empty:
            if (!openElsewhere()) setAside("empty file");
            return;
        case PrefFileRead::Kind::NotOurs:
            refuse("is not a preference file of this game (its first line is not \"tinybistro-prefs 1\")");
            return;
        case PrefFileRead::Kind::OtherVersion:
            refuse("is a preference file of another version of the game");
            return;
        case PrefFileRead::Kind::Prefs:
            break;
    }
    // Done before the problems are handled, because the save() at the end writes whatever m_values
    // holds.
    m_values.replaceAll(std::move(read.values));
    if (read.problems.empty()) return;
    const std::string what = logSafe(joined(read.problems));
    // Problems without unread lines, such as a wrong key count, leave nothing to keep aside. A
    // store without ownership must not create files beside the other game's.
    if (read.unread.empty() || openElsewhere()) {
        problem("prefs: " + logSafe(m_path.string()) + ": " + what + "; the values that could be read are loaded");
        return;
    }
    fs::path keptAt;
    std::string error;
    // Has to succeed before save() runs, since the rewritten file holds only the values that were
    // understood.
    if (!keepBrokenText(m_path, read.unread, keptAt, error)) {
        // Writing the file again would lose those lines.
        m_refused = true;
        m_refusedWhat = "holds lines that cannot be read nor kept aside";
        m_savedToDisk = false;
        problem("prefs: " + logSafe(m_path.string()) + ": " + what + "; cannot keep those lines aside (" +
                logSafe(error) + "); the other values are loaded and kept in memory only so that file is not "
                "overwritten");
        return;
    }
    problem("prefs: " + logSafe(m_path.string()) + ": " + what + "; kept those lines in " +
            logSafe(keptAt.string()) + "; the other values are loaded");
    // Written again at once, so the next start does not keep the same lines a second time.
    save();
}

// Returns true when the path is free for a new file. A failed move is reported the first time
// only; later tries from save() stay silent until one works.
bool FilePrefStore::setAside(std::string_view reason) {
    fs::path movedTo;
    std::string error;
    const bool moved = setAsideBrokenFile(m_path, movedTo, error);
    if (moved) {
        problem("prefs: cannot use " + logSafe(m_path.string()) + " (" + logSafe(reason) + "); moved it to " +
                logSafe(movedTo.string()) + "; none of its values are loaded");
    } else if (!m_brokenFileInTheWay) {
        problem("prefs: cannot use " + logSafe(m_path.string()) + " (" + logSafe(reason) + ") nor move it aside (" +
                logSafe(error) + "); keeping preferences in memory only so that file is not overwritten");
    }
    // Set after the message is chosen, because that choice depends on the old value.
    m_brokenFileInTheWay = !moved;
    m_brokenReason = moved ? std::string() : std::string(reason);
    m_savedToDisk = moved;
    return moved;
}

// Nothing sets m_refused back, so a refusal lasts as long as the store. The text in what continues
// a sentence that begins with the path, and save() uses it again.
void FilePrefStore::refuse(const std::string& what) {
    m_refused = true;
    m_refusedWhat = what;
    m_savedToDisk = false;
    problem("prefs: " + logSafe(m_path.string()) + " " + what +
            "; it is left as it is and preferences are kept in memory only");
}

// The lasting bars are tested first, then those that may have cleared. Every way out without a
// completed write leaves m_savedToDisk false.
void FilePrefStore::save() {
    if (openElsewhere()) {
        m_savedToDisk = false;
        return;
    }
    if (m_refused) {
        m_savedToDisk = false;
        if (!m_failureLogged)
            problem("prefs: not saved: " + logSafe(m_path.string()) + " " + m_refusedWhat +
                    "; preferences are kept in memory only");
        m_failureLogged = true;
        return;
    }
    // setAside takes a view and assigns m_brokenReason, so it is handed a copy; otherwise the view
    // would point into the string being overwritten.
    if (m_brokenFileInTheWay && !setAside(std::string(m_brokenReason))) return;
    // Put there while the game ran: a rename would replace it.
    if (std::string kindName; pathKind(m_path, kindName) == PathKind::Other) {
        refuse("is " + kindName + ", not a preference file");
        // refuse() has just reported it, so the next save() need not say so again.
        m_failureLogged = true;
        return;
    }
    std::string error;
    const std::string text = encodePrefFile(m_values.values());
    // The next start would refuse it, and every value with it.
    if (text.size() > kMaxFileBytes) {
        m_savedToDisk = false;
        if (!m_failureLogged)
            problem("prefs: not saved: " + std::to_string(text.size()) + " bytes are more than " +
                    std::to_string(kMaxFileBytes) + " a preference file may hold; keeping preferences in memory");
        m_failureLogged = true;
        return;
    }
    // The text holds all values, so one success also stores the changes of earlier failed saves.
    if (replaceFileDurably(m_path, text, error)) {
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

// An empty m_report is allowed; the line then goes to the debug log alone.
void FilePrefStore::problem(const std::string& line) {
    debugLog().write(line);
    if (m_report) m_report(line);
}

}  // namespace engine
