/*
 * Gathers the program's arguments, its own folder and the content folder into a game setup, then
 * hands them to the command-line runner. The window comes in as a callback, so it opens when the
 * runner calls for it.
 */
#include <iostream>
#include <string>
#include <vector>

#include "desktop/DesktopCommandLine.h"
#include "desktop/DesktopModule.h"
#include "frame/BuildOrder.h"
#include "frame/PrefKeys.h"
#include "platform/content/ContentFolder.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::filesystem::path folder = engine::runningProgramFolder(argc > 0 ? argv[0] : nullptr);
    const engine::ContentSearch content = engine::findContentFolder(folder, TB_INSTALLED_CONTENT);
    // Content that isn't found doesn't stop the program here: the setup carries an empty path and
    // the message saying so.
    const headless::GameSetup game{game::buildOrder(), content.found.value_or(std::filesystem::path()),
                                   content.found ? std::string() : content.missingMessage(), game::prefkeys::TotalScore};
    desktop::DesktopModule window(folder, TB_INSTALLED_MODULE);
    return desktop::runCommandLine(args, game, std::cout, std::cerr,
                                   [&](const desktop::DesktopOptions& options, const headless::GameSetup& setup,
                                       std::ostream& out, std::ostream& err) {
                                       return window.run(options, setup, out, err);
                                   });
}
