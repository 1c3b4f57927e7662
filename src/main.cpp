#include <iostream>
#include <string>
#include <vector>

#include "desktop/DesktopCommandLine.h"
#include "frame/BuildOrder.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const headless::GameSetup game{game::buildOrder(), TB_CONTENT_DIR};
    return desktop::runCommandLine(args, game, std::cout, std::cerr);
}
