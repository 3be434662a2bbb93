// The text forms of stored numbers: what is written and what reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "savedstate/NumberText.h"

namespace {

using savedstate::FormatFloat;
using savedstate::ParseFloat;
using savedstate::ParseInt;

TEST(NumberText, FloatsUseTheGeneralFormWithSevenSignificantDigits) {
    // The cases sit on both sides of each switch of form: 1234567 stays plain while 1e7 takes an
    // exponent, and 0.0001 stays plain while 1e-5 does not. Exponents carry a sign and at least
    // two digits. An eighth digit is rounded away, so 12345678 becomes 1.234568E+07.
    const std::pair<float, const char*> cases[] = {
        {0.75f, "0.75"},
        {12.5f, "12.5"},
        {0.25f, "0.25"},
        {0.74f, "0.74"},
        {0.0f, "0"},
        {100.0f, "100"},
        {-3.5f, "-3.5"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1e7f, "1E+07"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatFloat(value), text);
}

TEST(NumberText, FormattedFloatsReadBackRoundedToSevenDigits) {
    for (float value : {0.74f, 1.0f / 3.0f, 12345678.0f, 1e-5f, -2.5e30f}) {
        const auto back = ParseFloat(FormatFloat(value), false);
        ASSERT_TRUE(back.has_value()) << value;
        // Rounding to seven digits moves a value by at most about 5e-7 of itself, so 1e-6 leaves
        // room for float error. 12345678 comes back as 12345680, 2 off where about 12 is allowed.
        EXPECT_NEAR(*back, value, std::abs(value) * 1e-6f);
    }
    // The text form loses precision: a third comes back as the float nearest 0.3333333, which is
    // not the float it started as.
    EXPECT_EQ(ParseFloat(FormatFloat(1.0f / 3.0f), false), 0.3333333f);
    // NaN is unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN", false)));
    EXPECT_EQ(ParseFloat("-Infinity", false), -std::numeric_limits<float>::infinity());
}

TEST(NumberText, IntsParseWithSignAndSurroundingSpaceOnly) {
    const std::pair<const char*, int> good[] = {{"0", 0},
                                                {"250", 250},
                                                {"-3", -3},
                                                {" 42 ", 42},
                                                {"+7", 7},
                                                {"\t-5\n", -5},
                                                {"2147483647", 2147483647},
                                                {"-2147483648", -2147483647 - 1}};
    for (const auto& [text, value] : good) EXPECT_EQ(ParseInt(text), value) << text;
    // One past either end of the int range is refused, not wrapped or clamped.
    for (const char* text : {"", " ", "+", "-", "2147483648", "-2147483649", "1.5", "12a", "--1",
                             "+-1", "1 2", "0x10", "1,000"}) {
        EXPECT_FALSE(ParseInt(text).has_value()) << text;
    }
}

TEST(NumberText, FloatsParseWithFractionExponentAndOptionalGroups) {
    const std::pair<const char*, float> good[] = {
        {"0.75", 0.75f}, {"-1E+07", -1e7f}, {"1e-05", 1e-5f}, {" 12.5 ", 12.5f},
        {"+.5", 0.5f},   {"5.", 5.0f},      {"-0", -0.0f}};
    for (const auto& [text, value] : good) EXPECT_EQ(ParseFloat(text, false), value) << text;
    // With groups off a comma is an error, so "1,5" is not read as 15 or 1.5. "1e39" is above the
    // largest float and is refused rather than turned into infinity, which has its own text.
    for (const char* text : {"", "abc", "1,5", "1.2.3", "--1", "1e39", "0x1p3", "1e", "."}) {
        EXPECT_FALSE(ParseFloat(text, false).has_value()) << text;
    }

    EXPECT_EQ(ParseFloat("1,000.5", true), 1000.5f);
    EXPECT_EQ(ParseFloat(" -1,234,567 ", true), -1234567.0f);
    EXPECT_EQ(ParseFloat("2.5", true), 2.5f);
    // A comma must stand between digits of the whole part: not first, last, doubled, in the
    // fraction or in the exponent.
    for (const char* text : {",5", "1,", "1.5,0", "1,,0", "1e1,0"}) {
        EXPECT_FALSE(ParseFloat(text, true).has_value()) << text;
    }
}

}  // namespace
