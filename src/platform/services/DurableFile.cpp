/*
 * Reads files whole and replaces them so that a reader of the path meets finished content. A write
 * starts in writeTempFileDurably, which makes missing folders and fills and syncs a temp file
 * beside the target; replaceFileDurably then renames it into place and syncs the folder.
 * writeOutputFile chooses between that route and writing straight into a device or pipe.
 * removeStaleTempFiles finds leftovers by the same marker and suffix length the temp names are
 * built from. The writers report failure as false plus a text in error.
 */
#include "platform/services/DurableFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Used both to build temp names and to recognise them later: prefs.txt gives a name like
// prefs.txt.tmp-Ab12Cd.
constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;  // mkostemp's XXXXXX

std::string describe(std::string_view what, const fs::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// A bare name such as prefs.txt has an empty parent, and an empty path can be neither opened nor
// listed, so the current folder stands in for it.
fs::path folderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// write may take fewer bytes than offered: of 10000 bytes, 4096 taken leaves 5904 for the next
// pass. On false, errno is still that of the failed write, and the callers build their message
// from it.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// New folders need their own entries synced too, up to the first one that existed.
bool createFolders(const fs::path& folder, std::string& error) {
    std::vector<fs::path> created;
    std::error_code ec;
    // Walks upward, so the list is deepest first: for a/b/c where only a exists it holds a/b/c,
    // then a/b.
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
        created.push_back(at);
        // The root is its own parent; without this the walk would not end there.
        if (at == at.parent_path()) break;
    }
    if (created.empty()) return true;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create folder " + folder.string() + ": " + ec.message();
        return false;
    }
    // A folder's name is an entry in its parent, so the parent is what gets synced: a/b for a/b/c,
    // then a for a/b.
    for (const fs::path& dir : created) {
        if (!syncFolder(folderOf(dir), error)) return false;
    }
    return true;
}

// Length and prefix must both fit: for prefs.txt, prefs.txt.tmp-Ab12Cd matches and
// prefs.txt.tmp-old does not, its suffix being three characters instead of six.
bool isTempFileOf(const fs::path& candidate, const std::string& baseName) {
    const std::string name = candidate.filename().string();
    const std::string prefix = baseName + std::string(kTempMarker);
    return name.size() == prefix.size() + kTempSuffixLength && name.starts_with(prefix);
}

const char* kindOf(mode_t mode) {
    return S_ISDIR(mode)    ? "a folder"
           : S_ISLNK(mode)  ? "a symlink"
           : S_ISFIFO(mode) ? "a pipe"
           : S_ISSOCK(mode) ? "a socket"
                            : "a device";
}

}  // namespace

PathKind pathKind(const fs::path& path, std::string& kindName) {
    struct stat info {};
    // lstat looks at the link itself, so a symlink to a regular file is Other, not RegularFile.
    if (::lstat(path.c_str(), &info) != 0) {
        // ENOTDIR: a file stands where a folder of the path should be, so nothing is stored there.
        if (errno == ENOENT || errno == ENOTDIR) return PathKind::Missing;
        kindName = std::strerror(errno);
        return PathKind::Unknown;
    }
    if (S_ISREG(info.st_mode)) return PathKind::RegularFile;
    kindName = kindOf(info.st_mode);
    return PathKind::Other;
}

// The kind is checked on the open descriptor rather than on the path, so what was checked is what
// gets read, even if the path is replaced in between.
ReadStatus readWholeFile(const fs::path& path, std::size_t maxBytes, std::string& content, std::string& error,
                         Symlinks symlinks) {
    // O_NONBLOCK: a pipe put there must not hang the game; O_NOFOLLOW: nor lead elsewhere, unless asked.
    const int follow = symlinks == Symlinks::Follow ? 0 : O_NOFOLLOW;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | follow);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        // With O_NOFOLLOW, open also answers ELOOP for a plain symlink in the last place, so the
        // same errno needs a different text in each mode.
        if (errno == ELOOP)
            error = symlinks == Symlinks::Follow ? "a symlink loop" : "a symlink, not a regular file";
        else
            error = std::strerror(errno);
        return ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = std::string(kindOf(info.st_mode)) + ", not a regular file";
        ::close(fd);
        return ReadStatus::Failed;
    }
    // Emptied only here, so the returns above leave the caller's string as it was.
    content.clear();
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (got == 0) break;
        // Tested before appending, so content never exceeds maxBytes, and a file of exactly
        // maxBytes is still Ok. With a limit of 10000, a first read of 8192 is kept and a second
        // of 1809 ends in TooLarge. Counting what was read also bounds a file that grows
        // meanwhile.
        if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return ReadStatus::TooLarge;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

// Tries the lock without waiting. Each early return leaves m_state at Unavailable unless it was
// set to HeldElsewhere, so callers must look at state() afterwards.
FileLock::FileLock(const fs::path& lockFile) {
    // A folder that cannot hold a lock file cannot hold the file either: its writer says why.
    if (std::string folderError; !createFolders(folderOf(lockFile), folderError)) return;
    // O_CLOEXEC matters for the lock too: a program started from this one would otherwise inherit
    // the open file and keep the lock after this object has closed it.
    m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (m_fd < 0) return;
    // flock, not fcntl: its locks belong to the open file, so two stores in one process exclude each other too.
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // The expected answer when another open file holds the lock, so m_error stays empty.
        if (errno == EWOULDBLOCK) {
            m_state = State::HeldElsewhere;
        } else {
            m_error = describe("cannot lock", lockFile, errno);
        }
        ::close(m_fd);
        // Keeps the destructor from closing the same number again, which may by then belong to
        // another file.
        m_fd = -1;
        return;
    }
    m_state = State::Held;
}

FileLock::~FileLock() {
    // Closing releases the lock.
    if (m_fd >= 0) ::close(m_fd);
}

bool syncFolder(const fs::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = describe("cannot open folder", folder, errno);
        return false;
    }
    // EINVAL: the file system cannot sync folders; there is nothing more to do.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    // The message is built before close, which may change errno.
    if (!ok) error = describe("cannot sync folder", folder, errno);
    ::close(fd);
    return ok;
}

// The temp file goes into the target's own folder because rename cannot move a file across file
// systems.
bool writeTempFileDurably(const fs::path& path, std::string_view content, fs::path& tempPath, std::string& error) {
    const fs::path folder = folderOf(path);
    if (!createFolders(folder, error)) return false;

    std::string pattern = (folder / path.filename()).string();
    pattern += kTempMarker;
    pattern += std::string(kTempSuffixLength, 'X');
    // mkostemp overwrites the X's with the name it chose, so it needs a writable buffer ending in
    // a zero byte.
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        error = describe("cannot create a temp file in", folder, errno);
        return false;
    }
    tempPath = fs::path(tempName.data());
    bool ok = writeAll(fd, content);
    if (!ok) error = describe("cannot write", tempPath, errno);
    if (ok && ::fsync(fd) != 0) {
        error = describe("cannot sync", tempPath, errno);
        ok = false;
    }
    // close runs whether or not the earlier steps worked, but its error is reported only when
    // there is no earlier one to hide.
    if (::close(fd) != 0 && ok) {
        error = describe("cannot close", tempPath, errno);
        ok = false;
    }
    if (!ok) ::unlink(tempPath.c_str());
    return ok;
}

bool replaceFileDurably(const fs::path& path, std::string_view content, std::string& error) {
    fs::path tempPath;
    if (!writeTempFileDurably(path, content, tempPath, error)) return false;
    // The order matters: the content is already synced, so the new name cannot reach the disk
    // ahead of the bytes it stands for. rename swaps the files in one step, and a reader sees one
    // or the other.
    if (std::rename(tempPath.c_str(), path.c_str()) != 0) {
        error = describe("cannot rename temp file over", path, errno);
        ::unlink(tempPath.c_str());
        return false;
    }
    return syncFolder(folderOf(path), error);
}

bool writeOutputFile(const fs::path& path, std::string_view content, std::string& error) {
    std::error_code ec;
    // status follows symlinks, so a link to a device is judged as the device and takes the direct
    // route further down.
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status)) {
        // Through a symlink, the file it leads to is the one replaced, not the link.
        fs::path target = path;
        if (std::error_code linkEc; fs::is_symlink(fs::symlink_status(path, linkEc))) {
            target = fs::weakly_canonical(path, linkEc);
            if (linkEc) {
                error = "cannot follow the symlink " + path.string() + ": " + linkEc.message();
                return false;
            }
        }
        // replaceFileDurably would create missing folders, so a mistyped folder has to be refused
        // before it is called.
        if (std::error_code folderEc; !fs::is_directory(folderOf(target), folderEc)) {
            error = "no folder " + folderOf(target).string();
            return false;
        }
        // The new file arrives with the owner-only mode mkostemp gave the temp file, hence the
        // permissions call that follows. A failure there does not change the result, as the
        // content is already stored.
        if (!replaceFileDurably(target, content, error)) return false;
        // As any new file of the user's: readable by others, not only by this program.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read, ec);
        return true;
    }
    const fs::path& target = path;
    if (fs::is_directory(status)) {
        error = target.string() + " is a folder";
        return false;
    }
    // Without O_CREAT nothing new is made if the path has vanished since the check. O_NONBLOCK
    // makes a pipe without a reader fail at once, and O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = describe("cannot open", target, errno);
        return false;
    }
    bool ok = writeAll(fd, content);
    if (!ok) error = describe("cannot write", target, errno);
    if (::close(fd) != 0 && ok) {
        error = describe("cannot close", target, errno);
        ok = false;
    }
    return ok;
}

// Cleanup is best effort: a folder that cannot be listed or a file that cannot be removed is
// passed over without a report.
void removeStaleTempFiles(const fs::path& path, std::chrono::seconds minAge) {
    const std::string baseName = path.filename().string();
    std::error_code ec;
    fs::directory_iterator it(folderOf(path), ec);
    if (ec) return;
    const auto now = fs::file_time_type::clock::now();
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path candidate = it->path();
        if (!isTempFileOf(candidate, baseName)) continue;
        std::error_code fileEc;
        const auto written = fs::last_write_time(candidate, fileEc);
        // With minAge 60, a file written 59 seconds ago stays and one of 60 seconds goes. A write
        // time in the future gives a negative age, so that file stays too.
        if (!fileEc && now - written >= minAge) fs::remove(candidate, fileEc);
    }
}

}  // namespace engine
