// The zodiac signs: names in both languages, rulers, bounds, the combo, and an empty table.
#include "Katalog1Fixture.h"

using namespace morvalen::testing;

namespace {

using SignsTest = Katalog1Test;

// Checks the zodiac catalogue behind the global Config_Tierkreis, which is addressed by sign
// number and needs no cursor. Names follow the language set at the time of the call, while rulers
// and bounds do not depend on it. The sign table is read on demand and kept, and the name of sign
// 1 tells whether it has been loaded. Tests that alter the table with exec rely on this to decide
// when a change becomes visible.
TEST_F(SignsTest, NamesAndRulersOfTheTwelveSigns) {
    struct Case {
        int sign;
        const char* de;
        const char* en;
        long ruler;
    };
    const Case cases[] = {
        {1, "Widder", "Aries", 5},
        {2, "Stier", "Taurus", 4},
        {3, "Zwillinge", "Gemini", 3},
        {4, "Krebs", "Cancer", 2},
        {5, "Löwe", "Leo", 1},
        {6, "Jungfrau", "Virgo", 3},
        {7, "Waage", "Libra", 4},
        {8, "Skorpion", "Scorpio", 10},
        {9, "Schütze", "Sagittarius", 6},
        {10, "Steinbock", "Capricorn", 7},
        {11, "Wassermann", "Aquarius", 8},
        {12, "Fische", "Pisces", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        setEnglish(false);
        EXPECT_EQ(Config_Tierkreis.Name_Lang(c.sign), QString::fromUtf8(c.de));
        EXPECT_EQ(Config_Tierkreis.Herrscher_ID(c.sign), c.ruler);
        setEnglish(true);
        EXPECT_EQ(Config_Tierkreis.Name_Lang(c.sign), QString::fromUtf8(c.en));
        EXPECT_EQ(Config_Tierkreis.Herrscher_ID(c.sign), c.ruler);
    }
}

TEST_F(SignsTest, NumbersOutsideTheZodiac) {
    for (int n : {0, 13, -1}) {
        // The error is returned as the name itself, with the number appended, and no message is
        // raised. A caller that shows the name thus shows the error text.
        EXPECT_EQ(Config_Tierkreis.Name_Lang(n),
                  QStringLiteral("Error in clCTierkreis.Name_Lang: index out of bounds ") + QString::number(n));
        EXPECT_EQ(Config_Tierkreis.Herrscher_ID(n), 0);
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SignsTest, BoundsAreAHalfOpenRangeWithoutRangeCheck) {
    struct Case {
        int sign;
        float low, up;
    };
    // The bounds are plain arithmetic: sign 5 runs from (5 - 1) * 30 = 120 up to 5 * 30 = 150.
    // Nothing is clamped, so 0 gives -30 to 0 and 13 gives 360 to 390.
    const Case cases[] = {{1, 0, 30}, {5, 120, 150}, {12, 330, 360}, {0, -30, 0}, {13, 360, 390}};
    for (const Case& c : cases) {
        EXPECT_EQ(Config_Tierkreis.TK_lowbound(c.sign), c.low) << c.sign;
        EXPECT_EQ(Config_Tierkreis.TK_upbound(c.sign), c.up) << c.sign;
    }
}

TEST_F(SignsTest, FillComboAfterAnEntryOfTheCaller) {
    VectorCombo combo;
    combo.addItem(QStringLiteral("(alle)"), 0);
    Config_Tierkreis.Fill_Combo(combo, false);
    ASSERT_EQ(combo.count(), 13);
    EXPECT_EQ(combo.texts[1], QStringLiteral("Widder"));
    EXPECT_EQ(combo.texts[12], QStringLiteral("Fische"));
    // The caller's entry carries 0 at position 0, so position and sign number agree throughout.
    for (int i = 0; i <= 12; ++i) EXPECT_EQ(combo.data[i], i);
    setEnglish(true);
    Config_Tierkreis.Fill_Combo(combo, true);
    ASSERT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.texts[8], QStringLiteral("Sagittarius"));
}

TEST_F(SignsTest, EmptyTableIsReportedAtEveryCall) {
    exec(QStringLiteral("DELETE FROM C_Tierkreiszeichen"));
    EXPECT_EQ(Config_Tierkreis.Name_Lang(1), QString());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kein Eintrag in C_Tierkreiszeichen gefunden"));
    EXPECT_EQ(messages.last().title, QStringLiteral("clCTierkreiszeichen"));
    EXPECT_EQ(Config_Tierkreis.Herrscher_ID(1), 0);
    VectorCombo combo;
    Config_Tierkreis.Fill_Combo(combo, true);
    // The combo still gets its twelve entries, but with empty texts, because the load found no
    // rows.
    EXPECT_EQ(combo.count(), 12);
    EXPECT_EQ(combo.texts[0], QString());
    // The name, the ruler and the combo each tried to load the table and reported once.
    EXPECT_EQ(messages.count(), 3);
}

TEST_F(SignsTest, AnEmptyFirstNameMeansNotLoadedSoTheTableIsReadAgain) {
    exec(QStringLiteral("UPDATE C_Tierkreiszeichen SET Name_Lang = '' WHERE id = 1"));
    // With sign 1 unnamed the table counts as not loaded, so this call reads it and the next one
    // reads it again. That is why the rename in between is seen.
    EXPECT_EQ(Config_Tierkreis.Name_Lang(2), QStringLiteral("Stier"));
    exec(QStringLiteral("UPDATE C_Tierkreiszeichen SET Name_Lang = 'Stier (neu)' WHERE id = 2"));
    EXPECT_EQ(Config_Tierkreis.Name_Lang(2), QStringLiteral("Stier (neu)"));
    // Once sign 1 has a name the table is kept.
    exec(QStringLiteral("UPDATE C_Tierkreiszeichen SET Name_Lang = 'Widder' WHERE id = 1"));
    // This call reads the table one last time and finds "Widder" for sign 1. The later change of
    // sign 2 therefore stays unseen, and "Stier (neu)" remains.
    Config_Tierkreis.Name_Lang(1);
    exec(QStringLiteral("UPDATE C_Tierkreiszeichen SET Name_Lang = 'Stier' WHERE id = 2"));
    EXPECT_EQ(Config_Tierkreis.Name_Lang(2), QStringLiteral("Stier (neu)"));
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
