/*
 * Sorts a parsed command line into its outcomes: help and version texts go to out, a parse error
 * goes to err, and a desktop request goes to the callable the caller passed in.
 */
#include "desktop/DesktopCommandLine.h"

#include "desktop/RunSupport.h"

namespace desktop {

int runCommandLine(const std::vector<std::string>& args, const headless::GameSetup& game, std::ostream& out,
                   std::ostream& err, const DesktopRun& desktop) {
    const DesktopCommand command = parseDesktopCommandLine(args, game.defaultContentDir);
    switch (command.kind) {
        case DesktopCommand::Kind::Help:
            out << usageText();
            return headless::kExitDone;
        case DesktopCommand::Kind::Version:
            out << headless::versionText();
            return headless::kExitDone;
        case DesktopCommand::Kind::Error:
            err << kProgram << command.error << " (see tinybistro --help)\n";
            return headless::kExitBadArguments;
        case DesktopCommand::Kind::Headless:
            // Gets the raw args, because the parser returns at --headless before it reads any
            // option into command.options.
            return headless::runCommandLine(args, game, out, err);
        case DesktopCommand::Kind::Desktop:
            break;
    }
    return desktop(command.options, game, out, err);
}

}  // namespace desktop
