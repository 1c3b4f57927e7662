/*
 * Checks that opening a URL starts an external program directly, hands it the URL unchanged and
 * returns without waiting for it to end. The fixture writes a small shell script that stands in
 * for the opener and records its arguments in a file, which the tests read back. As openUrl
 * doesn't wait, a test must call waitForOpeners before it looks at that file. Captured log lines
 * show whether a refusal or failure was reported.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/services/DesktopAppServices.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testkit::readTextFile;
using testkit::writeTextFile;

constexpr auto kPatience = 5000ms;  // only reached when something is wrong

// Returns only lines that end in a line break and drops any text after the last one: "1\nx\n"
// gives {"1", "x"}, while "1\nx" gives {"1"}.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t stop; (stop = text.find('\n', start)) != std::string::npos; start = stop + 1) {
        lines.push_back(text.substr(start, stop - start));
    }
    return lines;
}

// Looks at any child of this process. Only -1 with ECHILD means none is left: 0 means one is still
// running, and a process id means one had ended uncollected, which this call then collects itself.
bool hasUnreapedChildren() {
    int status = 0;
    return waitpid(-1, &status, WNOHANG) != -1 || errno != ECHILD;
}

class DesktopAppServicesTest : public ::testing::Test {
protected:
    // The script writes to a ".part" file and renames it at the end, so the recording appears
    // under its final name only when complete.
    DesktopAppServicesTest() {
        // Records its argument count and arguments, one per line; URLs hold no line breaks.
        writeTextFile(recorder(), "#!/bin/sh\n"
                                  "out='" + (m_dir / "argv").string() + "'\n"
                                  "{ echo \"$#\"; for arg in \"$@\"; do printf '%s\\n' \"$arg\"; done; } > \"$out.part\"\n"
                                  "mv \"$out.part\" \"$out\"\n");
        fs::permissions(recorder(), fs::perms::owner_all);
    }

    fs::path recorder() const { return m_dir / "record-argv"; }
    fs::path recorded() const { return m_dir / "argv"; }
    std::string marker(const char* name) const { return (m_dir / name).string(); }

    testkit::TempDir m_dir;
    testkit::LogCapture m_log;
};

TEST_F(DesktopAppServicesTest, UrlReachesTheOpenerAsOneLiteralArgumentWithoutAShell) {
    // Most of these would create a marker file if a shell expanded them. ${IFS} takes the place of
    // the space that touch needs, because a URL with a real space is refused. The last one has
    // wildcard, quote, redirection and variable characters that must arrive as they are.
    const std::vector<std::string> urls = {
        "https://a.b/c?d=e&f=g",
        "https://a.b/;touch${IFS}" + marker("semicolon-ran"),
        "https://a.b/$(touch${IFS}" + marker("substitution-ran") + ")",
        "https://a.b/`touch${IFS}" + marker("backtick-ran") + "`",
        "http://a.b/|touch${IFS}" + marker("pipe-ran"),
        "http://a.b/&&touch${IFS}" + marker("and-ran"),
        "https://a.b/*'\"<>$HOME",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        // A recording left from the previous URL must not pass for this one.
        fs::remove(recorded());
        DesktopAppServices services(recorder().string());
        ASSERT_TRUE(services.openUrl(url));
        ASSERT_TRUE(services.waitForOpeners(kPatience));
        // The leading "1" is the argument count, so a URL split at some character would show up
        // here.
        EXPECT_EQ(splitLines(readTextFile(recorded())), (std::vector<std::string>{"1", url}));
    }
    for (const char* name : {"semicolon-ran", "substitution-ran", "backtick-ran", "pipe-ran", "and-ran"}) {
        EXPECT_FALSE(fs::exists(marker(name))) << name << ": a shell saw the URL";
    }
    EXPECT_FALSE(hasUnreapedChildren());
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(DesktopAppServicesTest, RefusedUrlsStartNothing) {
    DesktopAppServices services(recorder().string());
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://a.b/;rm -rf ~", "--help", ""}) {
        SCOPED_TRACE(url);
        m_log.clear();
        EXPECT_FALSE(services.openUrl(url));
        EXPECT_EQ(m_log.lines().size(), 1u);
    }
    // Gives an opener started by mistake time to finish, so that its recording would be there for
    // the next check.
    ASSERT_TRUE(services.waitForOpeners(kPatience));
    EXPECT_FALSE(fs::exists(recorded()));
}

TEST_F(DesktopAppServicesTest, MissingOpenerIsReportedAsFailure) {
    DesktopAppServices services((m_dir / "no-such-opener").string());
    EXPECT_FALSE(services.openUrl("https://a.b/"));
    ASSERT_EQ(m_log.lines().size(), 1u);
    EXPECT_NE(m_log.lines()[0].find("no-such-opener"), std::string::npos) << m_log.lines()[0];
}

TEST_F(DesktopAppServicesTest, DoesNotWaitForAnOpenerThatStaysOpen) {
    // The opener blocks until the test drops a gate file, like a browser kept attached.
    const fs::path gate = m_dir / "gate";
    const fs::path finished = m_dir / "finished";
    const fs::path slowOpener = m_dir / "slow-opener";
    // The loop gives up after 1000 sleeps of 0.01 s, at least 10 s. That outlasts kPatience, yet
    // the script still ends if the gate never appears.
    writeTextFile(slowOpener, "#!/bin/sh\n"
                              "n=0\n"
                              "while [ ! -e '" + gate.string() + "' ] && [ $n -lt 1000 ]; do sleep 0.01; n=$((n+1)); done\n"
                              "touch '" + finished.string() + "'\n");
    fs::permissions(slowOpener, fs::perms::owner_all);
    DesktopAppServices services(slowOpener.string());

    // Run on another thread so that an openUrl that blocks shows up as a timeout below instead of
    // holding up the test.
    auto opened = std::async(std::launch::async, [&] { return services.openUrl("https://a.b/"); });
    const bool returnedEarly = opened.wait_for(kPatience) == std::future_status::ready;
    EXPECT_TRUE(returnedEarly) << "openUrl waited for the opener";
    EXPECT_FALSE(fs::exists(finished));
    // The gate doesn't exist yet, so the opener is still running and a wait of zero has to report
    // that.
    EXPECT_FALSE(services.waitForOpeners(0ms));

    writeTextFile(gate, "");
    EXPECT_TRUE(opened.get());
    ASSERT_TRUE(services.waitForOpeners(kPatience));
    EXPECT_TRUE(fs::exists(finished));
    EXPECT_FALSE(hasUnreapedChildren());
}

TEST(DesktopAppServicesIdentityTest, IsTheDesktopPlatformWithTheGamesId) {
    const DesktopAppServices services;
    EXPECT_EQ(services.platformKind(), PlatformKind::Desktop);
    EXPECT_EQ(services.applicationId(), "com.tinybistro.game");
}

}  // namespace
}  // namespace engine
