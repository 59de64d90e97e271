// The coordinate texts of the place editor and the name rule of temporary charts: pure text
// functions, checked with tables of cases.
#include <gtest/gtest.h>
#include <QSet>
#include <limits>

#include "entry/Eingabehilfen.h"
#include "entry/Koordinaten.h"

using namespace morvalen::entry;

namespace {

const QChar G(0x00B0);
QString grad(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TEST(Koordinaten, NormaliserRewritesTypedCoordinates) {
    struct Case {
        const char* typed;
        int limit;
        const char* expected;
    };
    const Case cases[] = {
        {"95 30", Grenze_Breite, " 0°  30'"},  // degrees over the limit become 0, minutes stay
        {"95", Grenze_Breite, " 0°  0'"},
        {"90", Grenze_Breite, " 90°  0'"},
        {"400 10", Grenze_Laenge, " 0°  10'"},
        {"360", Grenze_Laenge, " 360°  0'"},
        {"181", Grenze_Laenge, " 181°  0'"},     // longitude allows up to 360
        {"48° 75'", Grenze_Breite, " 48°  0'"},  // minutes of 60 or more become 0
        {"48.5", Grenze_Breite, " 48°  5'"},     // the point separates degrees from minutes
        {"48.12", Grenze_Breite, " 48°  12'"},
        {"48.", Grenze_Breite, " 48°  0'"},  // separator as the last character
        {"48 12", Grenze_Breite, " 48°  12'"},
        {"48°12'", Grenze_Breite, " 48°  12'"},
        {"-48 12", Grenze_Breite, " 48°  12'"},    // the sign is the option buttons' business
        {"48,5", Grenze_Breite, " 48°  0'"},       // a comma is no separator
        {"12.5° 30", Grenze_Breite, " 12°  30'"},  // halves round to the even neighbour
        {"13.5° 30", Grenze_Breite, " 14°  30'"},
        {"48 °  12'", Grenze_Breite, " 48°  12'"},  // the display text of a stored place
        {" 48 12", Grenze_Breite, " 48°  12'"},     // a leading blank is no separator
        {"", Grenze_Breite, " 0°  0'"},
        {"48°  '", Grenze_Breite, " 48°  0'"},  // blank minutes are 0
        {".5 10", Grenze_Breite, " 0°  10'"},   // a decimal point starts a number
    };
    for (const Case& c : cases) {
        QString t = grad(c.typed);
        EXPECT_TRUE(Normalisiere_Koordinate(t, c.limit)) << c.typed;
        EXPECT_EQ(t, grad(c.expected)) << c.typed;
    }
}

TEST(Koordinaten, NormaliserRefusesTextThatIsNoNumberOrBeyondSixteenBitsAndKeepsIt) {
    for (const char* typed :
         {"99999", "48 99999", "32768", "40000° 1", "abc", "°", "° 12", "abc 12", "N48", "48 abc", "48°x'", "-", "."}) {
        QString t = grad(typed);
        EXPECT_FALSE(Normalisiere_Koordinate(t, Grenze_Breite)) << typed;
        EXPECT_EQ(t, grad(typed));
    }
    QString t = QStringLiteral("32767");  // the largest that fits, then over the limit
    EXPECT_TRUE(Normalisiere_Koordinate(t, Grenze_Laenge));
    EXPECT_EQ(t, grad(" 0°  0'"));
}

TEST(Koordinaten, ReadingGivesDegreesWithMinutesAsFraction) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {" 48°  12'", 48.2f},
        {"48 °  12'", 48.2f},
        {"48° 12", 48.2f},
        {"11° 60", 12.0f},
        {"48 12", 48.2f},
        {"0° 0'", 0.0f},
        {"12.5° 0", 12.0f},
        {"13.5° 0", 14.0f},
        {"-48° 12", -47.8f},  // the degrees keep their
                              // sign, the minutes are
                              // added
        {"48° -12", 48.2f},   // minutes are made positive
        {"48°", 48.0f},
        {"48", 48.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Convert_String_to_Grad(grad(c.text)), c.expected) << c.text;
}

TEST(Koordinaten, DisplayTextRoundsMinutesAndCarriesSixty) {
    struct Case {
        float v;
        const char* expected;
    };
    const Case cases[] = {
        {48.2f, "48 °  12'"},
        {0.5f, "0 °  30'"},
        {33.8667f, "33 °  52'"},
        {0.0f, "0 °  0'"},
        {47.995f, "48 °  0'"},  // 59.7 minutes round to 60: carried into the degrees
        {151.2f, "151 °  12'"},
        {360.0f, "360 °  0'"},
        // A damaged database: nothing to show, so OK asks for the coordinate.
        {std::numeric_limits<float>::infinity(), ""},
        {std::numeric_limits<float>::quiet_NaN(), ""},
        {1e30f, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Grad_Anzeige(c.v), grad(c.expected)) << c.v;
    // What the editor shows it reads back to the same whole minutes.
    EXPECT_FLOAT_EQ(Convert_String_to_Grad(Grad_Anzeige(33.8667f)), 33.0f + 52.0f / 60.0f);
}

TEST(Namensregel, NextNameCountsAfterTheFirstHash) {
    struct Case {
        const char* name;
        const char* next;
    };
    const Case cases[] = {
        {"Meier", "Meier #1"},
        {"Meier #1", "Meier #2"},
        {"Meier #7", "Meier #8"},
        {"A#B", "A#1"},
        {"A#", "A#1"},
        {"X#9#9", "X#10"},  // the first "#" counts; what follows is read as a number
        {"Müller #19", "Müller #20"},
    };
    for (const Case& c : cases) EXPECT_EQ(Naechster_Name(grad(c.name)), grad(c.next)) << c.name;
}

TEST(Namensregel, UniqueNameStepsPastEveryTakenName) {
    const QSet<QString> taken{QStringLiteral("Meier"), QStringLiteral("Meier #1"), QStringLiteral("Meier #3")};
    auto exists = [&](const QString& n) { return taken.contains(n); };
    EXPECT_EQ(Eindeutiger_Name(QStringLiteral("Meier"), exists), QStringLiteral("Meier #2"));
    EXPECT_EQ(Eindeutiger_Name(QStringLiteral("Meier #3"), exists), QStringLiteral("Meier #4"));
    EXPECT_EQ(Eindeutiger_Name(QStringLiteral("Schulz"), exists), QStringLiteral("Schulz"));
    // A name whose number cannot grow any more ends the search instead of running for ever.
    const QString huge = QStringLiteral("A#1e300");
    EXPECT_FALSE(Eindeutiger_Name(huge, [](const QString&) { return true; }).isEmpty());
}
