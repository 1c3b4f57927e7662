/*
 * Checks how the game finds its content folder, first through the search functions and then by
 * running the real binary. Each layout is built in its own temporary prefix with a bin folder, so
 * cases cannot see each other's files. findContentFolder gets the program's folder and the
 * installed path relative to it, and returns the places it looked at along with the folder found,
 * if any. The last test copies the game into such a prefix and judges it by exit code and error
 * output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/ContentFolder.h"
#include "support/GameBinary.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testkit::TempDir;

// Relative to the program's folder, so bin/../share/tinybistro. The tests expect the reported
// place without the "..", and paths compare by their text, so the search has to normalise it.
const fs::path kInstalled = "../share/tinybistro";

// A prefix with bin/ and, as the case asks, content installed beside it,
// content linked beside the program (as the build tree does), or both.
struct Layout {
    bool installed = false;
    bool besideProgram = false;
};

// Makes bin in any case; with a default Layout that is all it makes.
void lay(const fs::path& root, const Layout& layout) {
    fs::create_directories(root / "bin");
    if (layout.installed) fs::create_directories(root / "share/tinybistro/scenes");
    if (layout.besideProgram) {
        fs::create_directories(root / "src/content/scenes");
        // The content itself lies in src/content and bin only links to it. The search must report
        // the link's own path, bin/content, not its target.
        fs::create_directory_symlink(root / "src/content", root / "bin/content");
    }
}

TEST(ContentFolderTest, InstalledFolderFirstThenTheOneBesideTheProgram) {
    struct Case {
        const char* name;
        Layout layout;
        const char* expected;  // below the root; null: nothing found
    };
    const std::vector<Case> cases = {
        {"installed", {true, false}, "share/tinybistro"},
        {"build tree", {false, true}, "bin/content"},
        {"both", {true, true}, "share/tinybistro"},
        {"neither", {false, false}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        lay(dir.path(), c.layout);
        const ContentSearch search = findContentFolder(dir / "bin", kInstalled);
        // Both places are listed in search order even when the first one matches or neither
        // exists, since the error message is made from this list.
        EXPECT_EQ(search.places, (std::vector<fs::path>{dir / "share/tinybistro", dir / "bin/content"}));
        if (c.expected) {
            EXPECT_EQ(search.found, dir / c.expected);
        } else {
            EXPECT_FALSE(search.found);
        }
    }
}

// The installed folder exists but holds only art, and bin/content is a plain file. Neither has a
// scenes folder, so existing alone must not be enough.
TEST(ContentFolderTest, AFolderWithoutScenesIsNoContent) {
    TempDir dir;
    lay(dir.path(), {});
    fs::create_directories(dir / "share/tinybistro/art");
    testkit::writeTextFile(dir / "bin/content", "a file, not a folder");
    EXPECT_FALSE(findContentFolder(dir / "bin", kInstalled).found);
}

TEST(ContentFolderTest, TheMessageNamesEveryPlaceLookedAt) {
    ContentSearch search;
    search.places = {"/usr/share/tinybistro", "/usr/bin/content"};
    EXPECT_EQ(search.missingMessage(),
              "no content found: looked for a scenes folder in /usr/share/tinybistro and /usr/bin/content; "
              "give the content folder with --content DIR");
    // An empty program folder leaves nothing to resolve the places against, so the message gives
    // that reason instead of a list.
    EXPECT_EQ(findContentFolder({}, kInstalled).missingMessage(),
              "no content found: the program's own folder is unknown; give the content folder with --content DIR");
}

TEST(ContentFolderTest, TheRunningProgramIsFoundWhereverItWasStartedFrom) {
    // No program path is given here and a wrong one below; both calls must lead to the folder that
    // holds the test binary.
    const fs::path folder = runningProgramFolder(nullptr);
    EXPECT_TRUE(fs::is_regular_file(folder / "tinybistro_tests")) << folder;
    EXPECT_EQ(folder, runningProgramFolder("somewhere/else/tinybistro_tests"));
}

// The game binary itself, copied into a prefix as an install would lay it
// out: no path of the build is needed to find the content.
TEST(ContentFolderTest, ACopiedGameBinaryFindsItsContentFromWhereItIs) {
    struct Case {
        const char* name;
        Layout layout;
        std::vector<std::string> extra;
        int code;
    };
    const std::vector<Case> cases = {
        {"installed", {true, false}, {}, 0},
        {"beside the program", {false, true}, {}, 0},
        {"none, but --content", {false, false}, {"--content", TB_CONTENT_DIR}, 0},
        {"none", {false, false}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir temp;
        // The temporary folder may itself lie behind a symbolic link. The program's message is
        // compared as text, so the expected paths need the resolved form.
        const fs::path root = fs::canonical(temp.path());
        fs::create_directories(root / "bin");
        fs::copy_file(TB_GAME_BINARY, root / "bin/tinybistro");
        // Made in each case because creating a link does not create its parent folder.
        fs::create_directories(root / "share");
        if (c.layout.installed) fs::create_directory_symlink(TB_CONTENT_DIR, root / "share/tinybistro");
        if (c.layout.besideProgram) fs::create_directory_symlink(TB_CONTENT_DIR, root / "bin/content");

        // Runs without a window and stops by itself, so the test cannot hang on a game that starts
        // properly.
        std::vector<std::string> args = {"--headless", "--until", "0.5"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const testkit::BinaryOutcome run = testkit::runProgram((root / "bin/tinybistro").string(), args);
        EXPECT_EQ(run.code, c.code) << run.err;
        if (c.code == 0) {
            // Success must be silent too: a warning on the error stream fails the case.
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.err, "tinybistro: no content found: looked for a scenes folder in " +
                                   (root / "share/tinybistro").string() + " and " + (root / "bin/content").string() +
                                   "; give the content folder with --content DIR\n");
        }
    }
}

}  // namespace
}  // namespace engine
