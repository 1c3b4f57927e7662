#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

#include "run/LogPrinter.h"

namespace desktop {

// The window's debug log, kept for the grown-ups in a file of the user's data
// folder (beside the preferences): "[seconds] text" lines, flushed one by one,
// so a run that ends badly still shows how far it got. The run before this one
// stays beside it as log.previous.txt. A file that cannot be written is said
// on err once; the game runs on without it.
class LogFile {
public:
    LogFile(const std::filesystem::path& file, std::ostream& err);

    bool ok() const { return m_printer.has_value(); }

    // log.txt in the folder of the default preferences file.
    static std::filesystem::path defaultPath();
    static std::filesystem::path previousOf(const std::filesystem::path& file);

private:
    std::ofstream m_file;
    std::optional<headless::LogPrinter> m_printer;
};

}  // namespace desktop
