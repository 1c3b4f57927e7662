/*
 * Runs a table of strings through isOpenableUrl to pin down which ones count as web links, then
 * checks how acceptUrlOrLog reports a refusal. The second test captures the log, so it sees both
 * the line for a refused URL and the silence for an accepted one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "platform/services/OpenableUrl.h"

namespace engine {
namespace {

TEST(OpenableUrlTest, OnlyWebLinksWithAHostAndNoOddCharacters) {
    using namespace std::string_literals;
    struct Case {
        // A std::string rather than a C string, so that the "\0tail" case keeps the bytes after
        // its null byte.
        std::string url;
        bool openable;
    };
    const std::vector<Case> cases = {
        {"http://example.com", true},
        {"https://example.com/", true},
        {"HTTPS://EXAMPLE.COM/Path", true},
        {"HtTp://a", true},
        {"https://a.b/c?d=e", true},
        {"https://a.b:8443/c#top", true},
        {"https://a.b/$(touch${IFS}x)", true},  // odd but harmless once no shell sees it
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:kid@example.com", false},
        {"data:text/html,hi", false},
        {"", false},
        {"http", false},
        {"http:", false},
        {"http://", false},
        {"https:///no-host", false},
        {"http://?q", false},
        {"http:/one-slash", false},
        {"http//no-colon", false},
        {"httpx://a.b", false},
        {"xhttp://a.b", false},
        {" http://a.b", false},
        {"-http://a.b", false},
        {"http://x y", false},
        {"https://a.b/;rm -rf ~", false},
        {"http://a.b\n", false},
        {"http://a.b/\r\nX: y", false},
        {"http://a.b/\t", false},
        {"http://a.b/\x7f", false},
        {"http://a.b/\0tail"s, false},
        {"http://a.b/caf\xc3\xa9", false},  // must come percent-encoded
    };
    for (const Case& c : cases) {
        // PrintToString escapes control characters, so a failing case with a line break or null
        // byte stays readable.
        SCOPED_TRACE(::testing::PrintToString(c.url));
        EXPECT_EQ(isOpenableUrl(c.url), c.openable);
    }
}

TEST(OpenableUrlTest, RefusalIsOneLogLineEvenForUrlsWithLineBreaks) {
    testkit::LogCapture log;
    EXPECT_FALSE(acceptUrlOrLog("http://a.b/\nprefs: forged line"));
    ASSERT_EQ(log.lines().size(), 1u);
    // A raw line break from the URL would make "prefs: forged line" look like a log entry of its
    // own.
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(acceptUrlOrLog("https://a.b"));
    // The count is still one, so accepting a URL adds no line.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
