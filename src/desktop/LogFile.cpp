/*
 * Starts a new log file for the run and keeps the last one beside it; m_printer is filled only if
 * the file opened, which is what ok() reports.
 */
#include "desktop/LogFile.h"

#include <system_error>

#include "desktop/RunSupport.h"
#include "platform/services/FilePrefStore.h"

namespace desktop {

namespace fs = std::filesystem;

fs::path LogFile::defaultPath() {
    const fs::path prefs = engine::FilePrefStore::defaultPath();
    return prefs.has_parent_path() ? prefs.parent_path() / "log.txt" : fs::path("tinybistro-log.txt");
}

fs::path LogFile::previousOf(const fs::path& file) {
    fs::path previous = file;
    previous.replace_extension(".previous.txt");
    return previous;
}

LogFile::LogFile(const fs::path& file, std::ostream& err) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // Must come before the open below, which empties the file. A rename that fails only sets ec,
    // and the run goes on.
    if (fs::exists(file, ec)) fs::rename(file, previousOf(file), ec);
    m_file.open(file, std::ios::binary | std::ios::trunc);
    if (!m_file) {
        err << kProgram << "cannot write the log file " << file.string() << "; the game runs without it\n";
        return;
    }
    m_printer.emplace(m_file);
}

}  // namespace desktop
