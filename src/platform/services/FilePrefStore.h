#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/WrittenThroughPrefStore.h"

namespace engine {

// Preferences in one text file (see PrefFileFormat.h). Each setInt, setInts
// and deleteAll is on disk before it returns. A regular file that cannot be
// used is moved aside, not deleted; anything else at the path (a folder, a
// symlink, a device, a pipe) is left alone and nothing is ever written there.
// When the disk refuses, values stay in memory and the next change retries
// writing all of them. One owner per file; not thread-safe.
class FilePrefStore : public WrittenThroughPrefStore {
public:
    // A file this large is no preference file of ours.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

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

private:
    void load();
    bool setAside(std::string_view reason);
    void refuse(const std::string& kindName);
    void save() override;
    void problem(const std::string& line);

    std::filesystem::path m_path;
    ProblemReport m_report;
    bool m_savedToDisk = true;
    // An unusable file that could not be moved aside; writing would destroy it.
    bool m_brokenFileInTheWay = false;
    std::string m_brokenReason;
    bool m_failureLogged = false;
    // Something other than a regular file stands at the path.
    bool m_refused = false;
    std::string m_refusedKind;
};

}  // namespace engine
