#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/render/PictureFiles.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A read that fails after the file opened (here: memory that is not mapped,
// as an unreadable disk block would) once threw out of the frame and ended the run.
TEST(PictureFilesTest, APictureWhoseReadFailsIsRefusedWithOneLineNotAnEndOfTheRun) {
    testkit::TempDir dir;
    fs::create_symlink("/proc/self/mem", dir / "failing.svg");
    fs::create_directory(dir / "folder.svg");
    testkit::writeTextFile(dir / "good.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
    testkit::LogCapture log;
    PictureFiles files(dir.path());
    EXPECT_EQ(files.document("failing"), nullptr);
    EXPECT_EQ(files.document("failing"), nullptr);
    EXPECT_EQ(files.document("folder"), nullptr);
    ASSERT_NE(files.document("good"), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("picture \"failing\" cannot be read from"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("drawn as a magenta box"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("picture \"folder\""), std::string::npos) << log.lines()[1];
}

}  // namespace
}  // namespace engine
