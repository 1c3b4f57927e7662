#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "run/CommandLineRun.h"

namespace desktop {

// The window, screenshots and the frame benchmark live in a module of their
// own, linked with SDL and its libraries, which the game binary loads only
// when one of them is asked for: loading those libraries is most of a short
// headless run's start-up, and a headless run never uses them.
class DesktopModule {
public:
    // Looks for the module in programFolder / installedFolder (where the
    // package puts it), then beside the program (the build tree).
    DesktopModule(const std::filesystem::path& programFolder, const std::filesystem::path& installedFolder);

    // Loads the module, once, and runs what options ask for; when it cannot
    // be loaded, says on err where it looked and why, and returns kExitNotStarted.
    int run(const DesktopOptions& options, const headless::GameSetup& game, std::ostream& out, std::ostream& err);

    const std::vector<std::filesystem::path>& places() const { return m_places; }

    static constexpr const char* kFileName = "libtinybistro_desktop.so";

private:
    using Entry = int (*)(const DesktopOptions*, const headless::GameSetup*, std::ostream*, std::ostream*);
    Entry load(std::ostream& err);

    std::vector<std::filesystem::path> m_places;
    Entry m_entry = nullptr;
};

}  // namespace desktop
