#include "desktop/DesktopCommandLine.h"

#include "desktop/DesktopOptions.h"
#include "desktop/DesktopRuns.h"
#include "desktop/RunSupport.h"

namespace desktop {

int runCommandLine(const std::vector<std::string>& args, const headless::GameSetup& game, std::ostream& out,
                   std::ostream& err) {
    const DesktopCommand command = parseDesktopCommandLine(args, game.defaultContentDir);
    switch (command.kind) {
        case DesktopCommand::Kind::Help:
            out << usageText();
            return headless::kExitDone;
        case DesktopCommand::Kind::Error:
            err << kProgram << command.error << " (see tinybistro --help)\n";
            return headless::kExitBadArguments;
        case DesktopCommand::Kind::Headless:
            return headless::runCommandLine(args, game, out, err);
        case DesktopCommand::Kind::Desktop:
            break;
    }
    switch (command.options.mode) {
        case DesktopOptions::Mode::Screenshot:
            return takeScreenshot(command.options, game, out, err);
        case DesktopOptions::Mode::Bench:
            return benchFrames(command.options, game, out, err);
        case DesktopOptions::Mode::Window:
            break;
    }
    return playInWindow(command.options, game, out, err);
}

}  // namespace desktop
