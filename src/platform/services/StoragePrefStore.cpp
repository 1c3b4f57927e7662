/*
 * Loads the preferences from one stored text at construction, then writes all values back whole
 * after each change. What load() finds decides whether writing is allowed: m_brokenInTheWay
 * carries a refusal to save(), and since nothing clears it after loading, such a store keeps its
 * changes in memory for its whole life. m_saved tells callers how the last load or write went, and
 * m_failureLogged holds a run of failed writes to one log line.
 */
#include "platform/services/StoragePrefStore.h"

#include "platform/core/DebugLog.h"
#include "platform/services/LogText.h"
#include "platform/services/PrefFileFormat.h"
#include "platform/services/TextStorage.h"

namespace engine {

namespace {
// Beyond this many kept texts something keeps breaking them: stop keeping more.
constexpr int kMostBrokenKept = 100;
}  // namespace

// The storage is kept by reference and used by later saves, so it must outlive this store.
StoragePrefStore::StoragePrefStore(TextStorage& storage, std::string key) : m_storage(storage), m_key(std::move(key)) {
    load();
}

void StoragePrefStore::load() {
    TextStorage::Read stored = m_storage.read(m_key);
    if (!stored.error.empty()) {
        // Nothing can be kept of what cannot be read, and writing could still lose it.
        debugLog().write("prefs: cannot read " + logSafe(m_key) + " from " + m_storage.where() + " (" +
                         logSafe(stored.error) + "); keeping preferences in memory only");
        m_brokenInTheWay = true;
        m_saved = false;
        return;
    }
    // Nothing stored is an ordinary first start: m_saved stays true and the first change creates
    // the text.
    if (!stored.text) return;
    PrefFileRead read = readPrefFile(*stored.text);
    switch (read.kind) {
        case PrefFileRead::Kind::NotOurs:
        case PrefFileRead::Kind::OtherVersion:
            // Not ours to overwrite: another page of the same site, or a newer build.
            debugLog().write("prefs: " + logSafe(m_key) + " in " + m_storage.where() +
                             (read.kind == PrefFileRead::Kind::NotOurs ? " is not this game's preferences"
                                                                       : " is from another version of the game") +
                             "; it is left as it is and preferences are kept in memory only");
            m_brokenInTheWay = true;
            m_saved = false;
            return;
        case PrefFileRead::Kind::Empty:
            m_brokenInTheWay = !keepBroken(*stored.text, "empty");
            m_saved = !m_brokenInTheWay;
            return;
        case PrefFileRead::Kind::Prefs:
            break;
    }
    // Must come before the save() below, which encodes m_values and would otherwise write an empty
    // set over the stored text.
    m_values.replaceAll(std::move(read.values));
    if (read.problems.empty()) return;
    std::string what;
    for (const std::string& problem : read.problems) what += (what.empty() ? "" : "; ") + problem;
    // With no unread lines, as when a number was only brought to the nearest int, nothing needs
    // keeping aside; the stored text stays as it is until the next change.
    if (read.unread.empty()) {
        debugLog().write("prefs: " + logSafe(m_key) + " in " + m_storage.where() + ": " + logSafe(what) +
                         "; the values that could be read are loaded");
        return;
    }
    // Copied aside before the main text is rewritten: a stop between the two leaves the lines
    // stored twice rather than lost.
    m_brokenInTheWay = !keepBroken(read.unread, what);
    m_saved = !m_brokenInTheWay;
    // Stored again at once, so the next start does not keep the same lines a second time.
    if (!m_brokenInTheWay) save();
}

bool StoragePrefStore::keepBroken(const std::string& text, const std::string& reason) {
    std::string error = "every place for it is taken";
    for (int n = 1; n <= kMostBrokenKept; ++n) {
        const std::string aside = m_key + ".broken-" + std::to_string(n);
        const TextStorage::Read there = m_storage.read(aside);
        // A place that cannot be read may still hold something, so it counts as taken. With
        // .broken-1 and .broken-2 in use, the text goes to .broken-3.
        if (there.text || !there.error.empty()) continue;
        if (!m_storage.write(aside, text, error)) break;
        debugLog().write("prefs: cannot use all of " + logSafe(m_key) + " in " + m_storage.where() + " (" +
                         logSafe(reason) + "); kept what cannot be read as " + logSafe(aside) +
                         "; the values that could be read are loaded");
        return true;
    }
    debugLog().write("prefs: cannot use " + logSafe(m_key) + " in " + m_storage.where() + " (" + logSafe(reason) +
                     ") nor keep it elsewhere (" + logSafe(error) +
                     "); keeping preferences in memory only so that it is not overwritten");
    return false;
}

void StoragePrefStore::save() {
    if (m_brokenInTheWay) return;
    std::string error;
    if (m_storage.write(m_key, encodePrefFile(m_values.values()), error)) {
        if (m_failureLogged) debugLog().write("prefs: saving to " + m_storage.where() + " works again");
        m_failureLogged = false;
        m_saved = true;
        return;
    }
    // Each save writes the full set, so one later success makes up for all the failed ones.
    m_saved = false;
    // Once per failing stretch: the game may set values often and the log must stay readable.
    if (!m_failureLogged) {
        debugLog().write("prefs: cannot save to " + m_storage.where() + " (" + logSafe(error) +
                         "); keeping preferences in memory, and the game goes on");
        m_failureLogged = true;
    }
}

}  // namespace engine
