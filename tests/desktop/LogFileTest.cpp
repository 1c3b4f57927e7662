#include "desktop/LogFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/DebugLog.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testkit::readTextFile;

TEST(LogFileTest, TheWindowsLogGoesToAFileAndTheRunBeforeStaysBesideIt) {
    engine::testkit::TempDir dir;
    const fs::path file = dir / "tinybistro" / "log.txt";  // the folder is made when missing
    std::ostringstream err;
    {
        const desktop::LogFile log(file, err);
        ASSERT_TRUE(log.ok());
        engine::debugLog().write("myPos::(1.00, 2.00, 0.00)");
        // Flushed line by line: a run that ends badly still shows how far it got.
        EXPECT_TRUE(readTextFile(file).ends_with("] myPos::(1.00, 2.00, 0.00)\n")) << readTextFile(file);
    }
    engine::debugLog().write("after the run: nowhere");
    {
        const desktop::LogFile log(file, err);
        engine::debugLog().write("sponjSponge");
    }
    EXPECT_TRUE(readTextFile(file).ends_with("] sponjSponge\n"));
    EXPECT_EQ(readTextFile(file).find("myPos"), std::string::npos);
    EXPECT_TRUE(readTextFile(desktop::LogFile::previousOf(file)).ends_with("] myPos::(1.00, 2.00, 0.00)\n"));
    EXPECT_EQ(desktop::LogFile::previousOf(file), dir / "tinybistro" / "log.previous.txt");
    EXPECT_EQ(err.str(), "");

    // A file that cannot be written: said once, and the game goes on.
    const fs::path blocked = dir / "tinybistro" / "log.txt" / "inside a file";
    const desktop::LogFile nowhere(blocked, err);
    EXPECT_FALSE(nowhere.ok());
    EXPECT_EQ(err.str(), "tinybistro: cannot write the log file " + blocked.string() + "; the game runs without it\n");
    engine::debugLog().write("still running");
}

TEST(LogFileTest, ItLivesBesideThePreferencesInTheUsersDataFolder) {
    EXPECT_EQ(desktop::LogFile::defaultPath().filename(), "log.txt");
    EXPECT_EQ(desktop::LogFile::defaultPath().parent_path().filename(), "tinybistro");
}

}  // namespace
