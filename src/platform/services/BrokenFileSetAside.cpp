#include "platform/services/BrokenFileSetAside.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/services/DurableFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr int kMaxAttempts = 1000;

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// rename() would silently replace an earlier broken file; this fails instead.
// The one place that knows which C libraries can rename without replacing.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // File systems without the flag: a hard link also refuses to replace.
    if (::link(from.c_str(), to.c_str()) == 0) return ::unlink(from.c_str()) == 0 ? 0 : errno;
    if (errno == EEXIST) return EEXIST;
    // Nor links (the browser's file system): nothing else runs meanwhile there.
    std::error_code ec;
    if (fs::exists(to, ec)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

namespace {

// Moves from to the first free "<path>.broken-<stamp>[-n]".
bool moveToBrokenName(const fs::path& path, const fs::path& from, fs::path& movedTo, std::string& error) {
    const std::string base = path.string() + ".broken-" + utcStamp();
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const fs::path target = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        const int err = renameNoReplace(from, target);
        if (err == EEXIST) continue;
        if (err != 0) {
            error = "cannot move " + from.string() + " to " + target.string() + ": " + std::strerror(err);
            return false;
        }
        movedTo = target;
        std::string syncError;
        const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
        syncFolder(folder, syncError);  // the move is done; a failed sync only loses durability
        return true;
    }
    error = "too many broken files next to " + path.string();
    return false;
}

}  // namespace

bool setAsideBrokenFile(const fs::path& path, fs::path& movedTo, std::string& error) {
    return moveToBrokenName(path, path, movedTo, error);
}

bool keepBrokenText(const fs::path& path, std::string_view text, fs::path& keptAt, std::string& error) {
    fs::path temp;
    if (!writeTempFileDurably(path, text, temp, error)) return false;
    if (moveToBrokenName(path, temp, keptAt, error)) return true;
    ::unlink(temp.c_str());
    return false;
}

}  // namespace engine
