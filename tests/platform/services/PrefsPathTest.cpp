/*
 * Checks how prefsPathFrom picks the preference file's place from two values passed in as
 * arguments, so the test need not touch the real environment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/PrefsPath.h"

namespace engine {
namespace {

TEST(PrefsPathTest, XdgDataHomeFirstThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An empty or relative xdg value counts as unset and falls back to home. When home is no use
    // either, the result is an empty path.
    const std::vector<Case> cases = {
        {"/data", "/home/kid", "/data/tinybistro/prefs.txt"},
        {"/data/", "/home/kid", "/data/tinybistro/prefs.txt"},
        {nullptr, "/home/kid", "/home/kid/.local/share/tinybistro/prefs.txt"},
        {"", "/home/kid", "/home/kid/.local/share/tinybistro/prefs.txt"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/tinybistro/prefs.txt"},
        {"/data", nullptr, "/data/tinybistro/prefs.txt"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"", "relative-home", ""},
    };
    for (const Case& c : cases) {
        // A null pointer cannot be appended to a string, and "(unset)" also tells it apart from an
        // empty value.
        SCOPED_TRACE(std::string("xdg=") + (c.xdg ? c.xdg : "(unset)") + " home=" + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(prefsPathFrom(c.xdg, c.home).lexically_normal(), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace engine
