#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus { Ok, Missing, Failed, TooLarge };

// What readWholeFile does with a symlink at the path: its own files are
// never reached through one, content a person points at may be.
enum class Symlinks { Refuse, Follow };

// What stands at a path, without following a symlink there.
enum class PathKind { Missing, RegularFile, Other, Unknown };
// Unknown when the path cannot be looked at (a folder on the way is locked);
// otherwise kindName says what it is, for messages.
PathKind pathKind(const std::filesystem::path& path, std::string& kindName);

// The whole content of the regular file at path, at most maxBytes of it: a
// device or a pipe is not read (nor waited for), a symlink only when followed,
// and a larger file is TooLarge (content then holds its first bytes). On Failed, error says why without the path:
// "a pipe, not a regular file", "a symlink loop", "Permission denied".
ReadStatus readWholeFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& content,
                         std::string& error, Symlinks symlinks = Symlinks::Refuse);

// Holds an advisory lock on a file for as long as it lives (one owner of a
// store at a time, across processes and within one). The lock file itself is
// never removed: taking a lock on a file another process is about to delete
// would lock nothing.
class FileLock {
public:
    enum class State { Held, HeldElsewhere, Unavailable };
    explicit FileLock(const std::filesystem::path& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return m_state; }
    // Unavailable: why the file system refused the lock; empty when the lock
    // file itself could not be made (the folder cannot be written either).
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    std::string m_error;
};

// Writes a new temp file next to path, syncs it, renames it over path and syncs
// the folder, so after a crash at any point path holds the old or the new
// content in full. Missing folders are created. On false, path is unchanged.
bool replaceFileDurably(const std::filesystem::path& path, std::string_view content, std::string& error);
// Output a person names (a screenshot): a regular file, or none yet, is
// replaced as replaceFileDurably does, so a full disk leaves no empty or cut
// file behind, but its folder must exist; a symlink is followed; anything
// else that stands there (/dev/stdout, a pipe with a reader) is written into
// as it is, never waited for. False, with the reason, when any byte failed.
bool writeOutputFile(const std::filesystem::path& path, std::string_view content, std::string& error);

// Its first half: content in a new temp file next to path, synced, for the
// caller to rename; on false nothing is left behind.
bool writeTempFileDurably(const std::filesystem::path& path, std::string_view content,
                          std::filesystem::path& tempPath, std::string& error);

// A writer killed between creating and renaming its temp file leaves it
// behind. Only ones older than minAge go, so a live writer's file is left alone.
void removeStaleTempFiles(const std::filesystem::path& path, std::chrono::seconds minAge);

// After a rename or create in folder, so the folder entry itself survives a power cut.
bool syncFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
