/*
 * Checks the text format of the preference file from both sides: encodePrefFile's output must
 * decode to the same map, and texts written out by hand must load or be rejected as the format
 * demands. A file is a header line with a version, one key=value line per entry, and an end line
 * with the entry count. The count and end line let decodePrefFile notice a file that was cut
 * short. On failure it names a reason and leaves the caller's map as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/services/OddKeys.h"
#include "platform/services/PrefFileFormat.h"

namespace engine {
namespace {

// Pairs each odd key with a number that starts at INT_MIN and shrinks towards small positive
// values: -2147483648, then -715826905, and so on. Dividing before adding keeps the steps from
// overflowing. The extra key "max" brings in the other end of the int range.
PrefMap oddKeyValues() {
    PrefMap values;
    int next = INT_MIN;
    for (const auto& key : testkit::oddKeys()) {
        values[key] = next;
        next = next / 3 + 977;
    }
    values["max"] = INT_MAX;
    return values;
}

TEST(PrefFileFormatTest, EncodedValuesDecodeToTheSameValues) {
    const PrefMap original = oddKeyValues();
    PrefMap decoded;
    std::string error;
    ASSERT_TRUE(decodePrefFile(encodePrefFile(original), decoded, error)) << error;
    EXPECT_EQ(decoded, original);
}

TEST(PrefFileFormatTest, EachKeyTakesExactlyOneLine) {
    const PrefMap values = oddKeyValues();
    const std::string text = encodePrefFile(values);
    // The two extra lines are the header and the end line, so 25 keys give 27 line breaks. A key
    // such as "line\nbreak" would raise the count if its break were written raw.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), values.size() + 2);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST(PrefFileFormatTest, HandWrittenFileInTheDocumentedFormatLoads) {
    // A hex escape takes exactly two digits: in \x3db the escape is 3d, and the b belongs to the
    // key, giving "a=b". The line "=0" holds the empty key, and UTF-8 bytes stand unescaped.
    const std::string text =
        "tinybistro-prefs 1\n"
        "TotalScore=1200\n"
        "a\\x3db=-7\n"
        "two\\x0alines=3\n"
        "back\\\\slash=4\n"
        "M\xc3\xbcnze=5\n"
        "=0\n"
        "end 6\n";
    PrefMap values;
    std::string error;
    ASSERT_TRUE(decodePrefFile(text, values, error)) << error;
    const PrefMap expected = {{"TotalScore", 1200}, {"a=b", -7},       {"two\nlines", 3},
                              {"back\\slash", 4},   {"M\xc3\xbcnze", 5}, {"", 0}};
    EXPECT_EQ(values, expected);
}

TEST(PrefFileFormatTest, EmptyStoreIsAValidFile) {
    // The stale entry shows that a successful decode replaces the map's contents instead of adding
    // to them.
    PrefMap values = {{"stale", 1}};
    std::string error;
    ASSERT_TRUE(decodePrefFile(encodePrefFile({}), values, error)) << error;
    EXPECT_TRUE(values.empty());
}

// An editor on another system, or a stray Enter at the end, must not cost the child's coins.
TEST(PrefFileFormatTest, HandEditedFilesReadAsTheSameData) {
    const PrefMap expected = {{"TotalScore", 340}, {"CupType", 2}};
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"Windows line ends", "tinybistro-prefs 1\r\nCupType=2\r\nTotalScore=340\r\nend 2\r\n"},
        {"blank lines after the end", "tinybistro-prefs 1\nCupType=2\nTotalScore=340\nend 2\n\n\n"},
        {"blank Windows lines after the end", "tinybistro-prefs 1\r\nCupType=2\r\nTotalScore=340\r\nend 2\r\n\r\n"},
        {"spaces after the end", "tinybistro-prefs 1\nCupType=2\nTotalScore=340\nend 2\n  \t\n"},
        {"no line break after the end", "tinybistro-prefs 1\nCupType=2\nTotalScore=340\nend 2"},
        {"mixed line ends", "tinybistro-prefs 1\r\nCupType=2\nTotalScore=340\r\nend 2\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        PrefMap values;
        std::string error;
        ASSERT_TRUE(decodePrefFile(text, values, error)) << error;
        EXPECT_EQ(values, expected);
    }
}

TEST(PrefFileFormatTest, DamagedFilesAreRejectedAndLeaveOutputAlone) {
    struct Case {
        const char* what;
        std::string text;
        // Part of the expected error text, so a case cannot pass by failing for some other reason.
        const char* reasonPart;
    };
    const std::string head = "tinybistro-prefs 1\n";
    // The ten entries closed by "end 1" are what remains of "end 10" when the last character is
    // lost; the end line still parses, and just the count gives it away. The numbers 2147483648
    // and -2147483649 lie one step outside the int range. In the last case \x61 is "a", so
    // duplicates must be looked for after unescaping.
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"other file", "hello\n", "not a preference file"},
        {"newer version", "tinybistro-prefs 2\nend 0\n", "version"},
        {"header only", head, "cut short"},
        {"count cut short without final newline", head + "a=1\nb=2\nc=3\nd=4\ne=5\nf=6\ng=7\nh=8\ni=9\nj=10\nend 1",
         "count"},
        {"cut inside a line", head + "coins=12", "cut short"},
        {"cut after a line", head + "coins=12\n", "cut short"},
        {"count too low", head + "a=1\nb=2\nend 1\n", "count"},
        {"count too high", head + "a=1\nend 2\n", "count"},
        {"count not a number", head + "end x\n", "line 2"},
        {"text after end", head + "end 0\na=1\n", "after the end"},
        {"line without equals", head + "coins\nend 0\n", "line 2"},
        {"letters as number", head + "coins=abc\nend 1\n", "bad number"},
        {"empty number", head + "coins=\nend 1\n", "bad number"},
        {"fraction", head + "coins=1.5\nend 1\n", "bad number"},
        {"plus sign", head + "coins=+3\nend 1\n", "bad number"},
        {"space in number", head + "coins= 3\nend 1\n", "bad number"},
        {"too big", head + "coins=2147483648\nend 1\n", "bad number"},
        {"too small", head + "coins=-2147483649\nend 1\n", "bad number"},
        {"unknown escape", head + "a\\qb=1\nend 1\n", "escape"},
        {"short hex escape", head + "a\\x4=1\nend 1\n", "escape"},
        {"bad hex digit", head + "a\\xg0=1\nend 1\n", "escape"},
        {"lone backslash", head + "a\\=1\nend 1\n", "escape"},
        {"carriage return inside a line", head + "coins\r=1\nend 1\n", "control"},
        {"two carriage returns", head + "coins=1\r\r\nend 1\n", "control"},
        {"raw tab in key", head + "a\tb=1\nend 1\n", "control"},
        {"duplicate key", head + "a=1\na=2\nend 2\n", "twice"},
        {"duplicate after unescape", head + "a=1\n\\x61=2\nend 2\n", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases hold valid entries before the fault, so writing entries straight into the
        // output would show up here.
        PrefMap values = {{"untouched", 9}};
        std::string error;
        EXPECT_FALSE(decodePrefFile(c.text, values, error));
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
        EXPECT_EQ(values, (PrefMap{{"untouched", 9}}));
    }
}

}  // namespace
}  // namespace engine
