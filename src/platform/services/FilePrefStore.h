#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/DurableFile.h"
#include "platform/services/PrefFileFormat.h"
#include "platform/services/WrittenThroughPrefStore.h"

namespace engine {

// Preferences in one text file (see PrefFileFormat.h). Each setInt, setInts
// and deleteAll is on disk before it returns. A regular file that cannot be
// used is moved aside, not deleted; anything else at the path (a folder, a
// symlink, a device, a pipe) is left alone and nothing is ever written there.
// When the disk refuses, values stay in memory and the next change retries
// writing all of them. A file without the header of ours is some other
// file: it is read from, never written or moved. Lines that cannot be read
// are kept aside and the rest is used.
//
// One owner per file: the store holds a lock on "<path>.lock" for its life.
// A second store on the same file (a second game window) plays with the
// values it read, in memory only, and says so: it never writes, so coins on
// disk never go down because of it. Not thread-safe.
class FilePrefStore : public WrittenThroughPrefStore {
public:
    static constexpr std::size_t kMaxFileBytes = kMaxPrefFileBytes;
    // Every report line about a file another game holds starts so.
    static constexpr std::string_view kOpenElsewhere = "prefs: already open in another game: ";

    // Gets every line that says values were not loaded or not saved, besides
    // the debug log, so that lost progress never goes unnoticed.
    using ProblemReport = std::function<void(const std::string&)>;
    // The default report writes the line to the error stream.
    static void reportOnStderr(const std::string& line);

    explicit FilePrefStore(std::filesystem::path path, ProblemReport report = reportOnStderr);
    // Two copies would each rewrite the whole file and drop the other's changes.
    FilePrefStore(const FilePrefStore&) = delete;
    FilePrefStore& operator=(const FilePrefStore&) = delete;

    // $XDG_DATA_HOME/tinybistro/prefs.txt, else ~/.local/share/tinybistro/prefs.txt.
    static std::filesystem::path defaultPath();

    const std::filesystem::path& path() const { return m_path; }
    // False while the values in memory are not all on disk.
    bool savedToDisk() const { return m_savedToDisk; }
    // Another game holds the file: this store never writes it.
    bool openElsewhere() const { return m_lock && m_lock->state() == FileLock::State::HeldElsewhere; }

private:
    // False, with the refusal said, when what stands at the path is none of ours to lock, read or write.
    bool ours();
    void load();
    void loadRead(PrefFileRead read);
    bool setAside(std::string_view reason);
    // Leaves what stands at the path alone for good; what: "is a folder, not a preference file".
    void refuse(const std::string& what);
    void save() override;
    void problem(const std::string& line);

    std::filesystem::path m_path;
    ProblemReport m_report;
    std::optional<FileLock> m_lock;  // none for a path that is not ours
    bool m_savedToDisk = true;
    // An unusable file that could not be moved aside; writing would destroy it.
    bool m_brokenFileInTheWay = false;
    std::string m_brokenReason;
    bool m_failureLogged = false;
    // Something that is not ours stands at the path.
    bool m_refused = false;
    std::string m_refusedWhat;
};

}  // namespace engine
