// The fixed catalogue of the sixteen chart points: codes, names in both languages, cursor rules.
#include "Katalog1Fixture.h"

using namespace morvalen::testing;

namespace {

// Checks the catalogue of chart points behind the global Config_Planeten against a table of
// expected IDs, codes and names. Lookups by code or ID move a shared cursor, and the getters
// answer for the point under it in the language set at that moment. A test therefore has to place
// the cursor before it reads a name, and a failed lookup leaves the previous point current. Anzahl
// builds the point table, while SetActive does not.
struct PointRow {
    int id;
    const char* code;
    const char* de;
    const char* en;
};
// The IDs run from 1 to 16 without a gap, and the combo test uses them directly as positions.
const PointRow kPoints[] = {
    {1, "SON", "Sonne", "Sun"},
    {2, "MON", "Mond", "Moon"},
    {3, "MER", "Merkur", "Mercury"},
    {4, "VEN", "Venus", "Venus"},
    {5, "MAR", "Mars", "Mars"},
    {6, "JUP", "Jupiter", "Jupiter"},
    {7, "SAT", "Saturn", "Saturn"},
    {8, "URA", "Uranus", "Uranus"},
    {9, "NEP", "Neptun", "Neptune"},
    {10, "PLU", "Pluto", "Pluto"},
    {11, "MKN", "Mondknoten", "Moonnodes"},
    {12, "LIL", "Lilith", "Lilith"},
    {13, "LUZ", "Luzifer", "Lucifer"},
    {14, "CHI", "Chiron", "Chiron"},
    {15, "AC", "Aszendent", "Ascendant"},
    {16, "MC", "Medium Coeli", "Medium Coeli"},
};

using PointsTest = Katalog1Test;

TEST_F(PointsTest, EveryPointByCodeAndByIdInBothLanguages) {
    EXPECT_EQ(Config_Planeten.Anzahl(), 16);
    for (const PointRow& p : kPoints) {
        SCOPED_TRACE(p.code);
        setEnglish(false);
        EXPECT_EQ(Config_Planeten.Find_Name_kurz(QString::fromLatin1(p.code)), p.id);
        EXPECT_EQ(Config_Planeten.id(), p.id);
        EXPECT_EQ(Config_Planeten.Name(), QString::fromUtf8(p.de));
        setEnglish(true);
        EXPECT_EQ(Config_Planeten.Name(), QString::fromUtf8(p.en));
        EXPECT_EQ(Config_Planeten.Name_kurz(), QString::fromLatin1(p.code));
        // The cursor is first moved to some other point, 2 for point 1 and 1 for the rest, so that
        // Find_Zeichen has to move it back. Find_Zeichen returns 1 for a hit, whereas
        // Find_Name_kurz returns the ID.
        Config_Planeten.SetActive(p.id == 1 ? 2 : 1);
        EXPECT_EQ(Config_Planeten.Find_Zeichen(p.id), 1);
        EXPECT_EQ(Config_Planeten.Name_kurz(), QString::fromLatin1(p.code));
    }
}

TEST_F(PointsTest, MissesLeaveTheCursorWhereItWas) {
    ASSERT_EQ(Config_Planeten.Find_Name_kurz(QStringLiteral("LUZ")), 13);
    // Codes match exactly: wrong case, surrounding blanks and the long name all miss.
    for (const char* code : {"son", "", "LUZ ", " MC", "Sonne", "XYZ"}) {
        EXPECT_EQ(Config_Planeten.Find_Name_kurz(QString::fromLatin1(code)), 0) << code;
        EXPECT_EQ(Config_Planeten.id(), 13) << code;
    }
    for (int id : {0, 17, -1, 1000}) {
        EXPECT_EQ(Config_Planeten.Find_Zeichen(id), 0) << id;
        EXPECT_EQ(Config_Planeten.Name(), QStringLiteral("Luzifer")) << id;
    }
    for (int id : {0, 17, -3}) {
        Config_Planeten.SetActive(id);
        EXPECT_EQ(Config_Planeten.id(), 13) << id;
    }
    Config_Planeten.SetActive(16);
    EXPECT_EQ(Config_Planeten.Name_kurz(), QStringLiteral("MC"));
}

TEST_F(PointsTest, NoCursorBeforeTheFirstLookup) {
    EXPECT_EQ(Config_Planeten.id(), 0);
    EXPECT_EQ(Config_Planeten.Name(), QString());
    EXPECT_EQ(Config_Planeten.Name_kurz(), QString());
    // SetActive does not build the table, so there is nothing to point at yet.
    Config_Planeten.SetActive(3);
    EXPECT_EQ(Config_Planeten.id(), 0);
    EXPECT_EQ(Config_Planeten.Anzahl(), 16);
    // The same call works now because Anzahl has built the table.
    Config_Planeten.SetActive(3);
    EXPECT_EQ(Config_Planeten.Name(), QStringLiteral("Merkur"));
}

TEST_F(PointsTest, LanguageSwitchRenamesTheCurrentPointWithoutMovingIt) {
    ASSERT_EQ(Config_Planeten.Find_Name_kurz(QStringLiteral("MKN")), 11);
    EXPECT_EQ(Config_Planeten.Name(), QStringLiteral("Mondknoten"));
    // No lookup follows the switch, so the name must be chosen when it is read and not when the
    // cursor was set.
    setEnglish(true);
    EXPECT_EQ(Config_Planeten.Name(), QStringLiteral("Moonnodes"));
    EXPECT_EQ(Config_Planeten.id(), 11);
    setEnglish(false);
    EXPECT_EQ(Config_Planeten.Name(), QStringLiteral("Mondknoten"));
}

TEST_F(PointsTest, FillComboAppendsOrReplaces) {
    VectorCombo combo;
    combo.addItem(QStringLiteral("(alle)"), 0);
    Config_Planeten.Fill_Combo(combo, false);
    ASSERT_EQ(combo.count(), 17);
    EXPECT_EQ(combo.texts[0], QStringLiteral("(alle)"));
    // The caller's entry takes position 0, so each point sits at the position equal to its ID.
    for (const PointRow& p : kPoints) {
        EXPECT_EQ(combo.texts[p.id], QString::fromUtf8(p.de));
        EXPECT_EQ(combo.data[p.id], p.id);
    }
    setEnglish(true);
    // Replacing removes the caller's entry, so positions start at 0 again and point 13 moves to
    // index 12. No entry is selected afterwards.
    Config_Planeten.Fill_Combo(combo, true);
    ASSERT_EQ(combo.count(), 16);
    EXPECT_EQ(combo.texts[12], QStringLiteral("Lucifer"));
    EXPECT_EQ(combo.data[12], 13);
    EXPECT_EQ(combo.currentIndex(), -1);
}

}  // namespace
