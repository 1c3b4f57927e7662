/*
 * Checks whether a device folder holds a graphics card and whether a GL renderer's name means
 * drawing on the processor. The folders are made for the test, so the result does not depend on
 * the machine it runs on.
 */
#include "desktop/RendererChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

#ifdef __linux__
TEST(RendererChoiceTest, AGraphicsCardIsAGraphicsDeviceOfTheKernels) {
    const struct {
        const char* name;
        std::vector<const char*> files;
        bool card;
    } cases[] = {
        {"a render node", {"dri/renderD128"}, true},
        {"a card node", {"dri/card0"}, true},
        {"the other driver's device", {"nvidia0"}, true},
        {"only links by path in the dri folder", {"dri/by-path/"}, false},
        {"no dri folder", {"null"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that no device is left over from the one before.
        engine::testkit::TempDir temp;
        // A name ending in a slash is a folder.
        for (const std::string file : c.files) {
            // For "dri/by-path/" the parent path is the by-path folder itself, so this line makes
            // it and no file follows.
            fs::create_directories((temp.path() / file).parent_path());
            if (!file.ends_with('/')) std::ofstream(temp.path() / file);
        }
        EXPECT_EQ(desktop::graphicsCardPresent(temp.path()), c.card);
    }
}
#endif

TEST(RendererChoiceTest, TellsTheGlDriversThatDrawOnTheProcessor) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    // LLVM in a name does not decide it, as the radeonsi case shows, and an empty name does not
    // count as software.
    for (const auto& c : cases) EXPECT_EQ(desktop::softwareGlRenderer(c.name), c.software) << c.name;
}

}  // namespace
