#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "desktop/DesktopOptions.h"
#include "run/HeadlessOptions.h"

namespace {

// The long options a text names; the manual writes its hyphens as \-.
std::set<std::string> optionsIn(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    std::set<std::string> names;
    const std::regex option(R"(--[a-z][a-z-]*[a-z])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

// The manual and --help name the same options and the same version, so that
// neither falls behind the other.
TEST(ManPageTest, NamesEveryOptionTheHelpDoes) {
    std::ifstream page(std::filesystem::path(TB_SOURCE_DIR) / "packaging" / "tinybistro.6");
    ASSERT_TRUE(page) << "no packaging/tinybistro.6";
    std::ostringstream text;
    text << page.rdbuf();
    const std::set<std::string> help = optionsIn(desktop::usageText());
    ASSERT_TRUE(help.contains("--version") && help.contains("--list-scenes")) << desktop::usageText();
    EXPECT_EQ(optionsIn(text.str()), help);
    // Its heading names the version the program says.
    std::string version = headless::versionText();
    version.pop_back();
    EXPECT_TRUE(text.str().starts_with(".TH TINYBISTRO 6 "));
    EXPECT_NE(text.str().find(" \"" + version + "\" "), std::string::npos) << version;
}

}  // namespace
