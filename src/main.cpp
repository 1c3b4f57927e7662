#include <iostream>
#include <string>
#include <vector>

#include "desktop/DesktopCommandLine.h"
#include "frame/BuildOrder.h"
#include "platform/content/ContentFolder.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const engine::ContentSearch content =
        engine::findContentFolder(engine::runningProgramFolder(argc > 0 ? argv[0] : nullptr), TB_INSTALLED_CONTENT);
    const headless::GameSetup game{game::buildOrder(), content.found.value_or(std::filesystem::path()),
                                   content.found ? std::string() : content.missingMessage()};
    return desktop::runCommandLine(args, game, std::cout, std::cerr);
}
