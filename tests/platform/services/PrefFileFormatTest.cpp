/*
 * Checks the text form of the preferences from both ends: what the encoder writes and what the two
 * readers make of a text. decodePrefFile is the strict reader: it takes a whole file or refuses it
 * with a reason, leaving the caller's map untouched. readPrefFile is the forgiving one: it sorts a
 * text into values it could read, lines kept aside and a list of problems, and says what kind of
 * text it was. The round-trip tests feed one reader or the other with encoder output, while the
 * rest spell out their bytes by hand, so a change made to encoder and decoder alike still shows.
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

// Gives each odd key a value from a falling series: INT_MIN first, then -2147483648 / 3 + 977 =
// -715826905, and so on until it settles near 1465. Dividing before adding keeps every step inside
// the int range. The last few keys can therefore share a value or nearly so.
PrefMap oddKeyValues() {
    PrefMap values;
    int next = INT_MIN;
    for (const auto& key : testkit::oddKeys()) {
        values[key] = next;
        next = next / 3 + 977;
    }
    // "max" is not one of the odd keys, so it overwrites nothing and both ends of the int range
    // are in the map.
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

// A raw line break inside a key would split its entry in two and upset the line count, so the
// encoder has to escape it.
TEST(PrefFileFormatTest, EachKeyTakesExactlyOneLine) {
    const PrefMap values = oddKeyValues();
    const std::string text = encodePrefFile(values);
    // The two extra lines are the header and the end line. With 25 values the text must hold 27
    // line breaks, which also means that the end line closes with one.
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), values.size() + 2);
    // Two odd keys carry these bytes, "\r\n" and "a\0b", so finding neither in the text shows that
    // they were escaped.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST(PrefFileFormatTest, HandWrittenFileInTheDocumentedFormatLoads) {
    // Hex escapes take exactly two digits: in a\x3db the escape is 3d and the b is an ordinary
    // letter, giving "a=b". Bytes of UTF-8 may stand unescaped. The line "=0" is the empty key, a
    // real entry that the count of 6 includes.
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
    // The stale entry proves that a successful decode replaces the map's contents rather than
    // adding to them.
    PrefMap values = {{"stale", 1}};
    std::string error;
    ASSERT_TRUE(decodePrefFile(encodePrefFile({}), values, error)) << error;
    EXPECT_TRUE(values.empty());
}

// An editor on another system, or a stray Enter at the end, must not cost the child's coins.
TEST(PrefFileFormatTest, HandEditedFilesReadAsTheSameData) {
    const PrefMap expected = {{"TotalScore", 340}, {"CupType", 2}};
    // All of these go through the strict decoder, so the tolerance shown here is part of the
    // format. Blanks around a number and a leading plus are accepted, and blank lines are not
    // counted by the end line: the last case has two of them and still says "end 2".
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"Windows line ends", "tinybistro-prefs 1\r\nCupType=2\r\nTotalScore=340\r\nend 2\r\n"},
        {"blank lines after the end", "tinybistro-prefs 1\nCupType=2\nTotalScore=340\nend 2\n\n\n"},
        {"blank Windows lines after the end", "tinybistro-prefs 1\r\nCupType=2\r\nTotalScore=340\r\nend 2\r\n\r\n"},
        {"spaces after the end", "tinybistro-prefs 1\nCupType=2\nTotalScore=340\nend 2\n  \t\n"},
        {"no line break after the end", "tinybistro-prefs 1\nCupType=2\nTotalScore=340\nend 2"},
        {"mixed line ends", "tinybistro-prefs 1\r\nCupType=2\nTotalScore=340\r\nend 2\n"},
        {"two carriage returns", "tinybistro-prefs 1\r\r\nCupType=2\r\r\nTotalScore=340\r\r\nend 2\r\r\n"},
        {"byte-order mark", "\xef\xbb\xbftinybistro-prefs 1\nCupType=2\nTotalScore=340\nend 2\n"},
        {"plus sign and spaces", "tinybistro-prefs 1\nCupType=+2\nTotalScore= \t340 \nend 2\n"},
        {"blank lines between", "tinybistro-prefs 1\n\nCupType=2\n \nTotalScore=340\nend 2\n"},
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
    // The reason is matched as a part of the message, so wording around it can change freely, but
    // a file refused for a different cause than the intended one still fails.
    struct Case {
        const char* what;
        std::string text;
        const char* reasonPart;
    };
    const std::string head = "tinybistro-prefs 1\n";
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
        {"two signs", head + "coins=+-3\nend 1\n", "bad number"},
        {"space inside a number", head + "coins=3 4\nend 1\n", "bad number"},
        {"too big", head + "coins=2147483648\nend 1\n", "out of range"},
        {"too small", head + "coins=-2147483649\nend 1\n", "out of range"},
        {"unknown escape", head + "a\\qb=1\nend 1\n", "escape"},
        {"short hex escape", head + "a\\x4=1\nend 1\n", "escape"},
        {"bad hex digit", head + "a\\xg0=1\nend 1\n", "escape"},
        {"lone backslash", head + "a\\=1\nend 1\n", "escape"},
        {"carriage return inside a line", head + "coins\r=1\nend 1\n", "control"},
        {"raw tab in key", head + "a\tb=1\nend 1\n", "control"},
        {"duplicate key", head + "a=1\na=2\nend 2\n", "twice"},
        {"duplicate after unescape", head + "a=1\n\\x61=2\nend 2\n", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases hold good entries before the bad part. Comparing with this one entry shows
        // that none of them reaches the caller's map when the decode fails later.
        PrefMap values = {{"untouched", 9}};
        std::string error;
        EXPECT_FALSE(decodePrefFile(c.text, values, error));
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
        EXPECT_EQ(values, (PrefMap{{"untouched", 9}}));
    }
}

// What cannot be understood is kept as written; everything else is read.
TEST(PrefFileFormatTest, ALineThatCannotBeReadCostsOnlyItself) {
    // The end line says 8 because it counts entry lines as written, including the five that cannot
    // be read. The key of k's is one byte over the limit.
    const std::string text =
        "tinybistro-prefs 1\n"
        "Big=9223372036854775808\n"
        "Small=-99999999999999999999999\n"
        "TotalScore=500\n"
        "bad\\q=1\n"
        "coins=ten\n"
        "TotalScore=1\n"
        "tab\tkey=3\n"
        + std::string(kMaxPrefKeyBytes + 1, 'k') + "=4\n"
        "end 8\n"
        "after\n";
    const PrefFileRead read = readPrefFile(text);
    ASSERT_EQ(read.kind, PrefFileRead::Kind::Prefs);
    // Numbers out of range are clamped to the nearest int, not dropped. For a repeated key the
    // first value stays: 500 is kept and the later 1 goes to the unread lines.
    EXPECT_EQ(read.values, (PrefMap{{"Big", INT_MAX}, {"Small", INT_MIN}, {"TotalScore", 500}}));
    // Unread lines keep their order and their exact bytes, bad escape and raw tab included, and
    // the line behind the end line joins them.
    EXPECT_EQ(read.unread, "bad\\q=1\ncoins=ten\nTotalScore=1\ntab\tkey=3\n" + std::string(kMaxPrefKeyBytes + 1, 'k') +
                               "=4\nafter\n");
    // Two clamped numbers plus six lines kept aside make eight; a clamped number is a problem
    // although its key was read.
    EXPECT_EQ(read.problems.size(), 8u);
    EXPECT_EQ(read.problems[0], "number out of range, read as 2147483647 on line 2");

    // The header counts only on the first line, and a byte-order mark alone is treated as no
    // content.
    EXPECT_EQ(readPrefFile("notes\ntinybistro-prefs 1\n").kind, PrefFileRead::Kind::NotOurs);
    EXPECT_EQ(readPrefFile("tinybistro-prefs 2\nend 0\n").kind, PrefFileRead::Kind::OtherVersion);
    EXPECT_EQ(readPrefFile("\xef\xbb\xbf").kind, PrefFileRead::Kind::Empty);
}

// Whatever a read brings in must leave room for the game's own keys under the limit.
TEST(PrefFileFormatTest, WhatAReadBringsInEncodesWellWithinTheFileLimit) {
    std::string text = "tinybistro-prefs 1\nTotalScore=500\n";
    std::size_t count = 1;
    // The index in each key makes it unique, while the padding varies the length: i = 27 gives 47
    // times "b" followed by "27". Every generated key has at least 21 bytes, so "TotalScore" with
    // its 10 is the shortest of all.
    for (int i = 0; text.size() < kMaxPrefFileBytes - 100; ++i, ++count)
        text += std::string(20 + i % 200, 'a' + i % 26) + std::to_string(i) + "=" + std::to_string(i) + "\n";
    text += "end " + std::to_string(count) + "\n";
    const PrefFileRead read = readPrefFile(text);
    EXPECT_EQ(read.values.at("TotalScore"), 500) << "the short keys, the game's, stay";
    EXPECT_LE(encodePrefFile(read.values).size(), kTrimmedReadPrefBytes);
    // The lower bound keeps trimming from going much further than needed: the result has to end
    // within 1000 bytes of the limit.
    EXPECT_GT(encodePrefFile(read.values).size(), kTrimmedReadPrefBytes - 1000);
    EXPECT_EQ(read.values.size() + static_cast<std::size_t>(std::count(read.unread.begin(), read.unread.end(), '\n')),
              count)
        << "every key is either read or kept aside";
    // Read again, as the next start does, nothing more is left out.
    const PrefFileRead again = readPrefFile(encodePrefFile(read.values));
    EXPECT_TRUE(again.unread.empty());
    EXPECT_EQ(again.values, read.values);
}

}  // namespace
}  // namespace engine
