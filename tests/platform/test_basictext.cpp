#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/plain/BasicText.h"

using namespace morvalen::basic;

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks, tabs and line feeds are ignored wherever they stand; the comma is no decimal point;
    // an exponent without digits is no exponent.
    const Case cases[] = {
        {"12", 12},       {"  12 34", 1234}, {"\t7\n8", 78}, {"12,5", 12}, {"abc", 0},    {"", 0},
        {".5", 0.5},      {"5.", 5},         {"1.2.3", 1.2}, {"- 5", -5},  {"+4", 4},     {"--5", 0},
        {"-3.5e2", -350}, {"1D2", 100},      {"1e", 1},      {"1e+x", 1},  {"48N12", 48}, {"5 Std", 5},
        {"&H1F", 31},     {"&hff", 255},     {"&O17", 15},   {"&O8", 0},   {"&", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Str, BlankBeforeNonNegativeAndNoLeadingZero) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, " 0"},
        {14, " 14"},
        {2.3, " 2.3"},
        {-5, "-5"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-1.5e-7, "-1.5E-07"},
        {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
        {0.1 + 0.2, " .3"},  // 15 significant digits hide the binary error
    };
    for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.text) << c.value;

    const struct {
        float value;
        const char* text;
    } singles[] = {{0.1f, " .1"}, {48.2f, " 48.2"}, {1.0f / 3, " .3333333"}, {-16.3667f, "-16.3667"}, {1e7f, " 1E+07"}};
    for (const auto& c : singles) EXPECT_EQ(StrSingle(c.value), c.text) << c.value;
}

TEST(CIntAndCLng, RoundHalfToEvenAndClampToTheirRange) {
    const struct {
        double value;
        int expected;
    } ints[] = {{0.5, 0}, {1.5, 2},   {2.5, 2},       {-2.5, -2},       {-3.5, -4},
                {2.6, 3}, {-2.6, -3}, {40000, 32767}, {-40000, -32768}, {std::nan(""), 0}};
    for (const auto& c : ints) EXPECT_EQ(CInt(c.value), c.expected) << c.value;

    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(100000.5), 100000);
    EXPECT_EQ(CLng(-94600.5), -94600);
    EXPECT_EQ(CLng(3e9), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CLng(-3e9), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(CLng(std::nan("")), 0);
}

TEST(FixAndInt, DifferBelowZero) {
    EXPECT_EQ(Fix(2.7), 2);
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Fix(-2.5), -2);
    EXPECT_EQ(Int(-2.5), -3);
}

TEST(Format, NumericMasks) {
    struct Case {
        double value;
        const char* mask;
        const char* text;
    };
    const Case cases[] = {
        // whole numbers
        {5, "0", "5"},
        {0, "0", "0"},
        {0, "#", ""},
        {7, "#", "7"},
        {5, "00", "05"},
        {123, "00", "123"},
        {5, "##0", "5"},
        {0, "##0", "0"},
        {1234567, "##0", "1234567"},  // surplus digits go to the leftmost placeholder
        {3, "0000", "0003"},
        {2003, "0000", "2003"},
        {2.5, "0", "3"},  // half away from zero, unlike CInt
        {-2.5, "0", "-3"},
        {0.4996, "0", "0"},  // no double rounding through an intermediate text
        {0.05, "#", ""},
        // decimals
        {1.25, "0.0", "1.3"},
        {2.675, "0.00", "2.68"},  // rounded as written, not as stored
        {99.96, "0.0", "100.0"},
        {0.5, "#.#", ".5"},
        {5, "#.##", "5."},
        {5.1, "0.0#", "5.1"},
        {5.125, "0.0#", "5.13"},
        {12.5, "##0.0 ", "12.5 "},
        {-1, "##0.0 ", "-1.0 "},
        // the minus sign stands before the first digit, and is dropped when the text is zero
        {-5, "00", "-05"},
        {-0.4, "0", "0"},
        {-0.04, "0.0", "0.0"},
        {-0.5, "#.#", "-.5"},
        {-5, " #0'", " -5'"},
        // literal characters of the coordinate and angle masks (UTF-8 degree sign)
        {48, "##0 \u00b0 ", "48 \u00b0 "},
        {0, "##0\u00b0 ", "0\u00b0 "},
        {12, " #0'", " 12'"},
        {0, " #0'", " 0'"},
        {5, "00 \u00b0 ", "05 \u00b0 "},
        {5, "00\u00b0", "05\u00b0"},
        {7, " 00'", " 07'"},
        // percent
        {0.5, "0%", "50%"},
        {0.125, "##0%", "13%"},
        {1, "##0%", "100%"},
        // no mask: the number as Str writes it, without the blank
        {0, "", "0"},
        {2.5, "", "2.5"},
        {-0.25, "", "-.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.mask), c.text) << c.value << " with \"" << c.mask << '"';
}

TEST(Format, DecimalSeparatorOfTheCaller) {
    EXPECT_EQ(Format(1.25, "0.0", ","), "1,3");
    EXPECT_EQ(Format(-3.5, "##0.0 ", ","), "-3,5 ");
    EXPECT_EQ(Format(5, "00", ","), "05");
    EXPECT_EQ(Format(2.5, "", ","), "2,5");
}

TEST(Format, SingleValuesRoundAsTheirSevenDigitText) {
    // 2.35f is stored as 2.3499999; as a Single it is written 2.35 and rounds up.
    EXPECT_EQ(FormatSingle(2.35f, "0.0"), "2.4");
    EXPECT_EQ(Format(static_cast<double>(2.35f), "0.0"), "2.3");
    EXPECT_EQ(FormatSingle(48.2f, "0.00"), "48.20");
    EXPECT_EQ(FormatSingle(-0.04f, "0.0"), "0.0");
}

TEST(Format, NonFiniteValuesDoNotCrash) {
    EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), "0"), "inf");
    EXPECT_EQ(Format(-std::numeric_limits<double>::infinity(), "0.0"), "-inf");
    EXPECT_EQ(Format(std::nan(""), "00"), "nan");
    EXPECT_EQ(Format(1e300, "0").size(), 301u);
    // A "%" mask multiplies by 100, which carries the largest doubles past the finite range.
    EXPECT_EQ(Format(1e307, "0%"), "inf");
    EXPECT_EQ(Format(-std::numeric_limits<double>::max(), "0.00 %"), "-inf");
    EXPECT_EQ(Format(1e305, "0%").size(), 309u);  // still finite: 308 digits and the "%"
}

TEST(Trim, BlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
}
