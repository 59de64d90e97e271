/*
 * Pins the texts for geographic coordinates and ecliptic positions: float degrees become a long
 * and a compact text, and compact texts go back to degrees through the parsers. Table rows pair an
 * input with its expected results, and the input is streamed into the failure output so that a
 * broken row can be found. West longitudes are positive and east ones negative throughout. Tests
 * that provoke parser errors run on a fixture, because they inspect the recorded messages. The
 * last two tests split an ecliptic longitude into sign number, glyph and degrees within the sign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TestEnv.h"
#include "astro/CoordText.h"

using morvalen::testing::MorvalenTest;

namespace {
// Long forms: one blank before and two after the degree sign for latitudes and angles, two after
// it for longitudes.
const std::string DEG = "\u00b0";
}  // namespace

TEST(CoordText, LatitudeTexts) {
    struct Case {
        float breite;
        std::string lang, kurz;
    };
    // The hemisphere comes from the sign of the whole value, not of the degrees: -0.5 has 0
    // degrees and must still give "0S30". Zero counts as Nord. Minutes go to the nearest whole
    // one: 48.9915 has 59.49 minutes and stays at 59, while 48.999 has 59.94 and becomes 49
    // degrees 0.
    const Case cases[] = {
        {48.2f, "48 " + DEG + "  12' Nord", "48N12"},
        {0.0f, "0 " + DEG + "  0' Nord", "0N0"},
        {-33.45f, "33 " + DEG + "  27' S\u00fcd", "33S27"},
        {48.0833f, "48 " + DEG + "  5' Nord", "48N5"},
        {-0.5f, "0 " + DEG + "  30' S\u00fcd", "0S30"},
        {90.0f, "90 " + DEG + "  0' Nord", "90N0"},
        // minutes that round to 60 carry into the degrees
        {48.999f, "49 " + DEG + "  0' Nord", "49N0"},
        {-33.9999f, "34 " + DEG + "  0' S\u00fcd", "34S0"},
        {48.9915f, "48 " + DEG + "  59' Nord", "48N59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MVMOD2::Convert_Breite_to_String(c.breite), c.lang) << c.breite;
        EXPECT_EQ(MVMOD2::Convert_Breite_to_String_kurz(c.breite), c.kurz) << c.breite;
    }
}

TEST(CoordText, LongitudeTextsWestPositive) {
    struct Case {
        float laenge;
        std::string lang, kurz;
    };
    // Negative values are Ost, and zero falls to West. The two rows near 180 sit on either side of
    // the carry: 0.99 degrees is 59.4 minutes and gives 59, 0.999 degrees is 59.94 and gives 180
    // degrees 0.
    const Case cases[] = {
        {-16.3667f, "16" + DEG + "  22' Ost", "16E22"}, {11.5f, "11" + DEG + "  30' West", "11W30"},
        {0.0f, "0" + DEG + "  0' West", "0W0"},         {-179.99f, "179" + DEG + "  59' Ost", "179E59"},
        {-179.999f, "180" + DEG + "  0' Ost", "180E0"}, {122.4194f, "122" + DEG + "  25' West", "122W25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(COMMON::Convert_Laenge_to_String(c.laenge), c.lang) << c.laenge;
        EXPECT_EQ(MVMOD2::Convert_Laenge_to_String_kurz(c.laenge), c.kurz) << c.laenge;
    }
}

TEST(CoordText, AngleTexts) {
    struct Case {
        float grad;
        std::string lang, kurz;
    };
    // The long form pads degrees to two digits, the compact one doesn't; both pad the minutes. The
    // minus sign stands before the padding, so -5.5 becomes "-05" and not "-5".
    const Case cases[] = {
        {5.5f, "05 " + DEG + "  30'", "5" + DEG + "30'"},      {15.25f, "15 " + DEG + "  15'", "15" + DEG + "15'"},
        {0.2f, "00 " + DEG + "  12'", "0" + DEG + "12'"},      {0.0f, "00 " + DEG + "  00'", "0" + DEG + "00'"},
        {29.9999f, "30 " + DEG + "  00'", "30" + DEG + "00'"},  // carry
        {359.5f, "359 " + DEG + "  30'", "359" + DEG + "30'"}, {-5.5f, "-05 " + DEG + "  30'", "-5" + DEG + "30'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(COMMON::Convert_Grad_to_String(c.grad), c.lang) << c.grad;
        EXPECT_EQ(COMMON::Convert_Grad_to_String_kurz(c.grad), c.kurz) << c.grad;
        // The overload that fills a string must give the same text as the one that returns it.
        std::string byRef;
        COMMON::Convert_Grad_to_String(byRef, c.grad);
        EXPECT_EQ(byRef, c.lang);
    }
}

// Compact texts hold whole minutes only, so a round trip may lose up to half a minute, 0.5 / 60 or
// about 0.0083 degrees; the extra 1e-5 covers float error. 48.999 becomes "49N0" and returns as
// 49, off by 0.001.
TEST(CoordText, CompactTextsRoundTripThroughTheParsers) {
    for (float breite : {48.2f, -33.45f, 0.0f, 51.5f, -89.9833f, 48.999f}) {
        // 999 is no possible coordinate, so a parser that leaves the reference untouched fails the
        // comparison.
        float back = 999;
        MVMOD2::Convert_String_kurz_to_Breite(MVMOD2::Convert_Breite_to_String_kurz(breite), back);
        EXPECT_NEAR(back, breite, 0.5 / 60 + 1e-5) << breite;
    }
    for (float laenge : {-16.3667f, 11.5f, 0.0f, -179.99f, 122.4194f}) {
        float back = 999;
        COMMON::Convert_String_kurz_to_Laenge(MVMOD2::Convert_Laenge_to_String_kurz(laenge), back);
        EXPECT_NEAR(back, laenge, 0.5 / 60 + 1e-5) << laenge;
    }
}

TEST(CoordText, ParsersReadDegreesAndMinutes) {
    struct Case {
        const char* text;
        float value;
    };
    // The value is degrees plus minutes / 60, negated for S: "33S27" is 33 + 27 / 60 = 33.45,
    // hence -33.45. Leading zeros are accepted, and 60 minutes are not refused but add a full
    // degree.
    const Case breiten[] = {
        {"33S27", -33.45f}, {"048N05", 48.0833333f}, {"48N12", 48.2f}, {"0S30", -0.5f}, {"48N60", 49.0f}};
    for (const auto& c : breiten) {
        float v = 999;
        MVMOD2::Convert_String_kurz_to_Breite(c.text, v);
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
    const Case laengen[] = {{"16E22", -16.3666667f}, {"16W22", 16.3666667f}, {"0E00", 0.0f}, {"0E30", -0.5f}};
    for (const auto& c : laengen) {
        float v = 999;
        COMMON::Convert_String_kurz_to_Laenge(c.text, v);
        EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
    // The table can't show this, since -0.0f and 0.0f compare equal; only the sign bit tells them
    // apart.
    float zero = 999;
    COMMON::Convert_String_kurz_to_Laenge("0E00", zero);
    EXPECT_FALSE(std::signbit(zero));  // 0 east is not negated
}

// No number is formed here, so leading zeros survive: "048N05" keeps both of them. The blanks
// differ from the texts made from floats, with none before the degree sign and one after it, so
// the two long forms don't compare equal.
TEST(CoordText, CompactToLongCopiesTheDigits) {
    std::string text;
    MVMOD2::Convert_Breite_kurz_to_String("048N05", text);
    EXPECT_EQ(text, "048" + DEG + " 05' Nord");
    MVMOD2::Convert_Breite_kurz_to_String("33S27", text);
    EXPECT_EQ(text, "33" + DEG + " 27' S\u00fcd");
    MVMOD2::Convert_Laenge_kurz_to_String("16E22", text);
    EXPECT_EQ(text, "16" + DEG + " 22' Ost");
    MVMOD2::Convert_Laenge_kurz_to_String("011W30", text);
    EXPECT_EQ(text, "011" + DEG + " 30' West");
}

// A suite name of its own is needed because GoogleTest refuses to mix TEST and TEST_F in one
// suite.
class CoordTextMessages : public MorvalenTest {};

TEST_F(CoordTextMessages, NoSeparatorShowsMessageAndKeepsTheResult) {
    // No letter, a letter only in the last position, a lower-case letter, the other axis' letter.
    const char* latitudes[] = {"4812", "48N", "48n12", "48E12", ""};
    for (const char* t : latitudes) {
        // Each text goes through two functions that report one message each, so the count has to
        // start at zero for every text.
        messages.clear();
        float v = 12.5f;
        MVMOD2::Convert_String_kurz_to_Breite(t, v);
        EXPECT_EQ(v, 12.5f) << t;
        std::string text = "unchanged";
        MVMOD2::Convert_Breite_kurz_to_String(t, text);
        EXPECT_EQ(text, "unchanged") << t;
        // Fatal on purpose: the lines below index both messages.
        ASSERT_EQ(messages.count(), 2) << t;
        EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Kein Seperator gefunden (N oder S)"));
        EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Fehler in Convert_String_kurz_to_Breite"));
        EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Kein Seperator gefunden (N oder S)"));
        EXPECT_EQ(messages.messages()[1].title, QStringLiteral("Fehler in Convert_Breite_kurz_to_String"));
    }
    // "16E" has its letter at the end with no minutes behind it, and N is no separator for a
    // longitude. The titles spell the function names with an umlaut, which the code names don't
    // have.
    const char* longitudes[] = {"1622", "16E", "16e22", "16N22"};
    for (const char* t : longitudes) {
        messages.clear();
        float v = 12.5f;
        COMMON::Convert_String_kurz_to_Laenge(t, v);
        EXPECT_EQ(v, 12.5f) << t;
        std::string text = "unchanged";
        MVMOD2::Convert_Laenge_kurz_to_String(t, text);
        EXPECT_EQ(text, "unchanged") << t;
        ASSERT_EQ(messages.count(), 2) << t;
        EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Kein Seperator gefunden (E oder W)"));
        EXPECT_EQ(messages.messages()[0].title, QString::fromUtf8("Fehler in Convert_String_kurz_to_L\u00e4nge"));
        EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Kein Seperator gefunden (E oder W)"));
        EXPECT_EQ(messages.messages()[1].title, QString::fromUtf8("Fehler in Convert_L\u00e4nge_kurz_to_String"));
    }
}

TEST(CoordText, LongitudeToSign) {
    struct Case {
        float laenge;
        int zeichen;
        float grad;
        char glyph;
    };
    // After folding into 0 up to but not including 360, the sign is the whole part of longitude /
    // 30, plus 1, and the rest is the degrees. 45 gives sign 2 and 15 degrees; -10 becomes 350,
    // which is sign 12 and 20 degrees. A value that lands on 360 must fold again to 0, or it would
    // yield sign 13.
    const Case cases[] = {
        {0.0f, 1, 0.0f, '^'},
        {359.5f, 12, 29.5f, 'i'},
        {45.0f, 2, 15.0f, '_'},
        {29.99f, 1, 29.99f, '^'},
        {30.0f, 2, 0.0f, '_'},
        {330.0f, 12, 0.0f, 'i'},
        {180.25f, 7, 0.25f, 'd'},
        // never a sign outside 1..12
        {360.0f, 1, 0.0f, '^'},
        {365.0f, 1, 5.0f, '^'},
        {-10.0f, 12, 20.0f, 'i'},
        {-1e-9f, 1, 0.0f, '^'},                            // rounds to 360 when brought into range
        {static_cast<float>(359.99999999), 1, 0.0f, '^'},  // single precision makes it 360
    };
    for (const auto& c : cases) {
        int z = -1;
        std::string symbol;
        float grad = -1;
        COMMON::Convert_Laenge_to_Zeichen(c.laenge, z, symbol, grad);
        EXPECT_EQ(z, c.zeichen) << c.laenge;
        // Near 360 neighbouring floats lie about 3e-5 degrees apart, so the rest can't be compared
        // exactly.
        EXPECT_NEAR(grad, c.grad, 1e-4) << c.laenge;
        EXPECT_EQ(symbol, std::string(1, c.glyph)) << c.laenge;
        // Glyphs are consecutive characters: sign 1 is 94, '^', and sign 12 is 105, 'i'.
        EXPECT_EQ(static_cast<int>(symbol[0]), 93 + c.zeichen);
    }
}

// A position in the last half minute of a sign is written as 0°00' of the next sign, with that
// sign's glyph (it was "30°00'" beside the old one); just before the half minute it stays 29°59'.
TEST(CoordText, PositionIsRoundedToTheMinuteBeforeItsSignIsTaken) {
    for (int z = 1; z <= 12; ++z) {
        const double ende = 30.0 * z;
        // Seconds past 29°59' of the sign. 30.0 puts the longitude exactly half a minute before
        // the boundary, which must already round up.
        for (double sekunden : {30.0, 40.0, 45.0, 59.9}) {
            const double laenge = ende - (60.0 - sekunden) / 3600.0;
            SCOPED_TRACE(::testing::Message() << "sign " << z << " at 29 59' " << sekunden << "\"");
            int zeichen = -1;
            std::string symbol;
            float grad = -1;
            COMMON::Position_im_Zeichen(laenge, zeichen, symbol, grad);
            // z % 12 + 1 is the following sign, with 12 wrapping to 1; the rounded longitude then
            // has to be 0, not 360.
            EXPECT_EQ(zeichen, z % 12 + 1);
            EXPECT_EQ(symbol, std::string(1, static_cast<char>(93 + z % 12 + 1)));
            EXPECT_EQ(COMMON::Convert_Grad_to_String(grad), "00 \u00b0  00'");
            EXPECT_EQ(COMMON::Convert_Grad_to_String_kurz(grad), "0\u00b000'");
            EXPECT_DOUBLE_EQ(COMMON::Laenge_auf_Minute(laenge), z == 12 ? 0.0 : ende);
        }
        int zeichen = -1;
        std::string symbol;
        float grad = -1;
        // 31 seconds before the boundary is 29°59'29", just short of the half minute.
        COMMON::Position_im_Zeichen(ende - 31.0 / 3600.0, zeichen, symbol, grad);
        EXPECT_EQ(zeichen, z);
        EXPECT_EQ(COMMON::Convert_Grad_to_String_kurz(grad), "29\u00b059'");
    }
    // Rounding and folding work together: 359°59'45" rounds to 360 and becomes 0, a whole minute
    // such as 15°15' stays as it is, and a negative longitude is brought into range.
    EXPECT_DOUBLE_EQ(COMMON::Laenge_auf_Minute(359 + 59.0 / 60 + 45.0 / 3600), 0.0);
    EXPECT_DOUBLE_EQ(COMMON::Laenge_auf_Minute(15.25), 15.25);
    EXPECT_DOUBLE_EQ(COMMON::Laenge_auf_Minute(-0.1), 359.9);
}
