// The float conversions without <charconv> must give what the library's own
// give: the browser build uses them, and its logs are compared with these.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/core/FloatText.h"

namespace {

using engine::portable::readDecimal;
using engine::portable::shortestText;

// Unqualified names are the portable versions from the using lines; those with engine:: are the
// ones that serve as the reference.
TEST(FloatTextTest, ShortestTextMatchesTheLibraryOnChosenValues) {
    // The list holds both zeros, values on each side of the change between plain and exponent
    // notation, 2 to the 24th, the largest float, the smallest normal one, the smallest above zero
    // and both infinities.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            3.0f,
                            0.25f,
                            -1.5f,
                            0.1f,
                            1e10f,
                            1e-5f,
                            100000.0f,
                            123456.0f,
                            1e7f,
                            1e-4f,
                            0.001f,
                            4.72f,
                            -7.63f,
                            16777216.0f,
                            3.4028235e38f,
                            1.17549435e-38f,
                            1.4e-45f,
                            2.5e-3f,
                            33.333332f,
                            1e16f,
                            9.999999e-5f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // A failure shows the bits of the value, because the usual decimal output may be the same for
    // neighbouring floats.
    for (const float value : values)
        EXPECT_EQ(shortestText(value), engine::shortestText(value)) << std::bit_cast<std::uint32_t>(value);
}

TEST(FloatTextTest, ShortestTextMatchesTheLibraryOnManyValues) {
    // The seed is fixed, so each run checks the same values.
    std::mt19937 bits(7);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        // Random bits, not random numbers from a range, spread the values over all exponents, tiny
        // and huge ones included.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (std::isnan(value)) continue;
        ASSERT_EQ(shortestText(value), engine::shortestText(value)) << std::bit_cast<std::uint32_t>(value);
        ++checked;
    }
    // Numbers a game logs: positions and counts of modest size, powers of two.
    for (int i = -2000; i <= 2000; ++i) {
        const float value = static_cast<float>(i) / 100.0f;
        ASSERT_EQ(shortestText(value), engine::shortestText(value)) << value;
        // i % 150 keeps the sign of i, so the exponents run from -149, which gives the smallest
        // float above zero, to 149; from 128 up ldexp gives infinity.
        ASSERT_EQ(shortestText(std::ldexp(1.0f, i % 150)), engine::shortestText(std::ldexp(1.0f, i % 150)));
        ++checked;
    }
    // The second loop adds 4001, so at least 16000 of the random values must have got past the NaN
    // check; about one pattern in 256 is a NaN.
    EXPECT_GT(checked, 20000);
}

TEST(FloatTextTest, ShortestTextOfDoublesMatchesTheLibrary) {
    // 61.000000000000004 and 0.30000000000000004 need all 17 digits to be read back as the same
    // double; 5e-324 is the smallest double above zero.
    const double chosen[] = {0.0,
                             -0.0,
                             1.0,
                             0.1,
                             1.0 / 3,
                             2.5e-3,
                             1e21,
                             1e22,
                             123456789012345680.0,
                             5e-324,
                             1.7976931348623157e308,
                             61.000000000000004,
                             -7.63,
                             0.30000000000000004};
    for (const double value : chosen) EXPECT_EQ(shortestText(value), engine::shortestText(value)) << value;
    std::mt19937_64 bits(11);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::bit_cast<double>(static_cast<std::uint64_t>(bits()));
        if (std::isnan(value)) continue;
        ASSERT_EQ(shortestText(value), engine::shortestText(value)) << std::bit_cast<std::uint64_t>(value);
        const double seconds = static_cast<double>(i) / 60.0;
        ASSERT_EQ(shortestText(seconds), engine::shortestText(seconds)) << seconds;
    }
}

TEST(FloatTextTest, ReadingMatchesTheLibrary) {
    const char* texts[] = {
        "0",    "1.5",   "-2",    ".5",        "5.",    "1e3",      "1E-3",
        "2e+2", "-0",    "inf",   "-Infinity", "nan",   "+1",       " 1",
        "1 ",   "",      "-",     ".",         "e5",    "1e",       "1e+",
        "0x10", "1.2.3", "1e400", "--1",       "12abc", "0.000001", "123456789012345678901234567890"};
    // Some texts are malformed. The test does not say which ones are numbers, only that both
    // readers agree.
    for (const char* text : texts) {
        const auto mine = readDecimal(text), library = engine::readDecimal(text);
        ASSERT_EQ(mine.has_value(), library.has_value()) << '"' << text << '"';
        // NaN is unequal to itself, so for it only the presence of a result is compared.
        if (mine && !std::isnan(*mine)) {
            EXPECT_EQ(*mine, *library) << text;
        }
    }
}

TEST(FloatTextTest, ReadingAtTheStartMatchesTheLibrary) {
    const char* texts[] = {"12 34", "-0.5px", "1e3e4",  "1e",     "1e+",    ".5.5",       "-.",  "-",          "x1",
                           "inf-",  "nanx",   "3.e2,1", "1e400 ", "1e-400", "0.000001 0", "007", "-infinity9", "9.99e"};
    for (const char* text : texts) {
        const auto mine = engine::portable::readDecimalPrefix(text), library = engine::readDecimalPrefix(text);
        ASSERT_EQ(mine.has_value(), library.has_value()) << '"' << text << '"';
        if (!mine) continue;
        // length is how much of the text the number took, so for "12 34" the readers must also
        // agree on where it ends.
        EXPECT_EQ(mine->length, library->length) << text;
        EXPECT_EQ(mine->outOfRange, library->outOfRange) << text;
        // Out of range, the flag and the length are compared and the value is left unchecked.
        if (!mine->outOfRange && !std::isnan(mine->value)) {
            EXPECT_EQ(mine->value, library->value) << text;
        }
    }
}

}  // namespace
