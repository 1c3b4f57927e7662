/*
 * Starts the real game binary as a separate process from a temporary folder and varies only where
 * its desktop module lies. For each layout it asks for a screenshot, which succeeds just when a
 * loadable module is found, and then for a headless run, which has to succeed silently whatever
 * the module's state. Each case gets a fresh folder, so no module or picture is left over from the
 * one before.
 */
#include "desktop/DesktopModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testkit::TempDir;

// The game binary copied into a bin folder of its own, with its desktop
// module where the package puts it, beside it, nowhere, or a file in its
// place that is not one: a screenshot needs the module, a headless run never.
TEST(DesktopModuleTest, TheBinaryLoadsTheModuleFromItsOwnFoldersOnlyForDesktopRuns) {
    enum class Module { Installed, Beside, None, NotAModule };
    const struct {
        const char* name;
        Module module;
        int screenshotCode;
    } cases[] = {
        {"installed", Module::Installed, 0},
        {"beside the program", Module::Beside, 0},
        {"none", Module::None, 1},
        {"not a module", Module::NotAModule, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        // Symbolic links in the temporary path are resolved first, because the paths built from it
        // are compared with those the program prints.
        const fs::path root = fs::canonical(temp.path()), bin = root / "bin";
        fs::create_directories(bin);
        fs::copy_file(TB_GAME_BINARY, bin / "tinybistro");
        const fs::path installed = bin / TB_INSTALLED_MODULE / desktop::DesktopModule::kFileName;
        const fs::path beside = bin / desktop::DesktopModule::kFileName;
        if (c.module == Module::Installed) {
            fs::create_directories(installed.parent_path());
            fs::copy_file(TB_DESKTOP_MODULE, installed);
        }
        if (c.module == Module::Beside) fs::copy_file(TB_DESKTOP_MODULE, beside);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the program starts.
        if (c.module == Module::NotAModule) std::ofstream(beside) << "not a module\n";
        const std::string program = (bin / "tinybistro").string();

        const auto shot = engine::testkit::runProgram(
            program, {"--screenshot", (root / "shot.png").string(), "--at", "0.1", "--content", TB_CONTENT_DIR});
        EXPECT_EQ(shot.code, c.screenshotCode) << shot.err;
        // Ties the picture to the exit code in both directions: no success without a file, and no
        // file left by a failed run.
        EXPECT_EQ(fs::exists(root / "shot.png"), c.screenshotCode == 0);
        if (c.module == Module::None) {
            // The message names the installed place before the one beside the program. The
            // installed path is normalised to match the printed form.
            EXPECT_EQ(shot.err, "tinybistro: the window, screenshots and the frame benchmark need " +
                                    std::string(desktop::DesktopModule::kFileName) + ", which is in none of " +
                                    installed.lexically_normal().string() + ", " + beside.string() + "\n");
        }
        if (c.module == Module::NotAModule) {
            EXPECT_TRUE(shot.err.find("which cannot be loaded (") != std::string::npos) << shot.err;
        }

        const auto headless =
            engine::testkit::runProgram(program, {"--headless", "--until", "0.2", "--content", TB_CONTENT_DIR});
        EXPECT_EQ(headless.code, 0) << headless.err;
        // An empty error stream shows that the headless run doesn't even mention an absent or
        // broken module.
        EXPECT_EQ(headless.err, "");
    }
}

}  // namespace
