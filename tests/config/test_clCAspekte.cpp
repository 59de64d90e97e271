// The aspect catalogue: lookups by id, code and angle, gaps in the ids, the main-aspect and
// harmony tests on whole codes, reloading, and an empty table.
#include "Katalog1Fixture.h"

using namespace morvalen::testing;

namespace {

using AspectsTest = Katalog1Test;

// Looks each aspect up once in German, then switches to English without a second lookup, so the
// getters must follow the language for the entry that is already current.
TEST_F(AspectsTest, ShippedAspectsByIdInBothLanguages) {
    struct Case {
        long id;
        const char* code;
        const char* de;
        const char* en;
        float angle;
    };
    // The two mirror entries hold 400 and 445, beyond the full circle, so their angles cannot
    // coincide with any other in the list.
    const Case cases[] = {
        {1, "KON", "Konjunktion", "Conjunction", 0},
        {2, "OPP", "Opposition", "Opposition", 180},
        {3, "TRI", "Trigon", "Trine", 120},
        {4, "QUA", "Quadrat", "Square", 90},
        {5, "SEX", "Sextil", "Sextile", 60},
        {6, "HAQ", "Halbquadrat", "Semisquare", 45},
        {7, "AHQ", "Sesquiquadrat", "Sesquiquadrate", 135},
        {8, "QNK", "Quinkunx", "Quincunx", 150},
        {9, "QTL", "Quintil", "Quintile", 72},
        {10, "BQT", "Biquintil", "Biquintil", 144},
        {11, "NON", "Nonagon", "Novile", 40},
        {12, "HSE", "Halbsextil", "Semisextile", 30},
        {13, "SP0", "Spiegelp.0/90", "Mirrorp.0/90", 400},
        {14, "SP1", "Spiegelp.45/135", "Mirrorp.45/135", 445},
    };
    ASSERT_EQ(Config_Aspekte.Anzahl(), 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        setEnglish(false);
        // Find_ID returns the id it found and makes that entry current; the getters below all read
        // this entry.
        EXPECT_EQ(Config_Aspekte.Find_ID(c.id), c.id);
        EXPECT_EQ(Config_Aspekte.id(), c.id);
        EXPECT_EQ(Config_Aspekte.Name(), QString::fromUtf8(c.de));
        EXPECT_EQ(Config_Aspekte.Name_kurz(), QString::fromLatin1(c.code));
        EXPECT_EQ(Config_Aspekte.Winkel(), c.angle);
        // Orb and multiples have no expected value here. They are only held until after the
        // switch, to show that they do not depend on the language.
        const float orb = Config_Aspekte.Max_Orbis();
        const bool multiples = Config_Aspekte.Vielfache();
        setEnglish(true);
        EXPECT_EQ(Config_Aspekte.Name(), QString::fromUtf8(c.en));
        EXPECT_EQ(Config_Aspekte.Name_kurz(), QString::fromLatin1(c.code));
        EXPECT_EQ(Config_Aspekte.Winkel(), c.angle);
        EXPECT_EQ(Config_Aspekte.Max_Orbis(), orb);
        EXPECT_EQ(Config_Aspekte.Vielfache(), multiples);
    }
}

// A miss answers 0 and leaves the current aspect alone, whereas asking for 0 also answers 0 but
// moves to the empty entry. The return value alone does not tell the two apart.
TEST_F(AspectsTest, FindIdOutOfRangeAnswersNotFound) {
    ASSERT_EQ(Config_Aspekte.Find_ID(3), 3);
    // 15 is the first id above the 14 shipped ones. The negative ids must be refused as well and
    // not be used as an index.
    for (long id : {15L, 1000L, -1L, -14L}) {
        EXPECT_EQ(Config_Aspekte.Find_ID(id), 0) << id;
        EXPECT_EQ(Config_Aspekte.Name_kurz(), QStringLiteral("TRI")) << id;
    }
    // 0 is in range and means "no aspect".
    EXPECT_EQ(Config_Aspekte.Find_ID(0), 0);
    // The current aspect was TRI until the lookup of 0, so an id of 0 shows that this lookup did
    // move.
    EXPECT_EQ(Config_Aspekte.id(), 0);
    EXPECT_EQ(Config_Aspekte.Name(), QString());
    EXPECT_EQ(Config_Aspekte.Winkel(), 0.0f);
    EXPECT_FALSE(Config_Aspekte.Vielfache());
    EXPECT_FALSE(Config_Aspekte.Harmonisch());
    // An argument of 0 asks about the current aspect, which is the empty entry at this point.
    EXPECT_FALSE(Config_Aspekte.IsMainaspekt_Id(0));
    EXPECT_FALSE(Config_Aspekte.IsMainaspekt_Id(15));
    EXPECT_FALSE(Config_Aspekte.IsMainaspekt_Id(-2));
}

TEST_F(AspectsTest, FindByAngleAndByCodeAreExact) {
    // Gives angle 90 a second owner, id 15. The search must answer 4, the first of the two.
    exec(
        QStringLiteral("INSERT INTO C_Aspekte (ID, Name, Name_kurz, Winkel, Vielfache, Max_Orbis) "
                       "VALUES (15, 'Quadrat 2', 'QU2', 90, 0, 1)"));
    struct Case {
        double angle;
        float id;
    };
    // The order matters: the hits end with angle 0 at id 1, and the three misses after it must
    // leave 1 current. 360 is not reduced to 0, nor is -90 turned into 90.
    const Case cases[] = {{400, 13}, {445, 14}, {90, 4}, {72, 9}, {0, 1}, {90.5, 0}, {-90, 0}, {360, 0}};
    ASSERT_EQ(Config_Aspekte.Find_kurz(QStringLiteral("SEX")), 5);
    for (const Case& c : cases) {
        EXPECT_EQ(Config_Aspekte.Find_Winkel(c.angle), c.id) << c.angle;
        // For a miss the expected current id is 1, left over from the last hit; for 400 it is 13.
        EXPECT_EQ(Config_Aspekte.id(), c.id == 0 ? 1 : static_cast<long>(c.id)) << c.angle;
    }
    EXPECT_EQ(Config_Aspekte.Find_kurz(QStringLiteral("QU2")), 15);
    // Wrong case, a shortened code, an empty text and a trailing blank all miss, and QU2 with id
    // 15 stays current.
    for (const char* code : {"tri", "TR", "", "TRI "}) {
        EXPECT_EQ(Config_Aspekte.Find_kurz(QString::fromLatin1(code)), 0) << code;
        EXPECT_EQ(Config_Aspekte.id(), 15) << code;
    }
}

TEST_F(AspectsTest, IdsWithoutRowsAreEmptyEntries) {
    // Leaves three rows with a gap at 3. Anzahl answers 4, the highest id and not the number of
    // rows.
    exec(QStringLiteral("DELETE FROM C_Aspekte WHERE ID NOT IN (1, 2, 4)"));
    EXPECT_EQ(Config_Aspekte.Anzahl(), 4);
    VectorCombo combo;
    Config_Aspekte.Fill_Combo(combo, true);
    EXPECT_EQ(combo.texts, (std::vector<QString>{"Konjunktion", "Opposition", "", "Quadrat"}));
    // The gap keeps its place in the combo with an empty text and 0 as its data, so a reader of
    // the data gets "no aspect" for it.
    EXPECT_EQ(combo.data, (std::vector<qint64>{1, 2, 0, 4}));
    EXPECT_EQ(combo.currentIndex(), -1);
    // The lookup of a gap succeeds with 3 although the entry itself says id 0. A caller that must
    // know whether the aspect exists has to look at id().
    EXPECT_EQ(Config_Aspekte.Find_ID(3), 3);
    EXPECT_EQ(Config_Aspekte.id(), 0);
    EXPECT_EQ(Config_Aspekte.Name(), QString());
    // The empty entry takes part in the searches like any other.
    EXPECT_EQ(Config_Aspekte.Find_kurz(QString()), 3);
    // The conjunction at 1 answers for angle 0, ahead of the empty entry at 3.
    EXPECT_EQ(Config_Aspekte.Find_Winkel(0), 1.0f);
    EXPECT_EQ(Config_Aspekte.Find_ID(5), 0);
}

// Writes one code after another into row 12 and asks both tests about it, first as the current
// aspect and then by id while another aspect is current.
TEST_F(AspectsTest, HarmonyAndMainAspectCompareWholeCodes) {
    struct Case {
        const char* code;
        bool harmonious;
        bool main;
    };
    // A code found in neither list counts as harmonious but not as main, as the rows from "QU" on
    // show. Only five codes are tense: OPP, QUA, HAQ, AHQ and QNK.
    const Case cases[] = {
        {"KON", true, true},
        {"OPP", false, true},
        {"TRI", true, true},
        {"QUA", false, true},
        {"SEX", true, true},
        {"HAQ", false, true},
        {"AHQ", false, true},
        {"QNK", false, true},
        {"QTL", true, false},
        {"BQT", true, false},
        {"NON", true, false},
        {"HSE", true, false},
        {"SP0", true, false},
        {"SP1", true, false},
        // Parts of the code lists, or several codes, are no codes of them.
        {"QU", true, false},
        {"", true, false},
        {"ON", true, false},
        {"KON,OPP", true, false},
        {"qua", true, false},
        {",", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        exec(QStringLiteral("UPDATE C_Aspekte SET Name_kurz = '%1' WHERE ID = 12").arg(QString::fromLatin1(c.code)));
        // The catalogue keeps what it has loaded, so without this call every round after the first
        // would still test the first code.
        Config_Aspekte.Invalidate();
        ASSERT_EQ(Config_Aspekte.Find_ID(12), 12);
        EXPECT_EQ(Config_Aspekte.Harmonisch(), c.harmonious);
        EXPECT_EQ(Config_Aspekte.IsMainaspekt_Id(0), c.main);
        // Moves to TRI, itself a main aspect, so an answer taken from the current entry would be
        // wrong for each code that is not main.
        ASSERT_EQ(Config_Aspekte.Find_ID(3), 3);
        EXPECT_EQ(Config_Aspekte.IsMainaspekt_Id(12), c.main);
        EXPECT_EQ(Config_Aspekte.id(), 3);  // asking about another id does not move the cursor
    }
}

TEST_F(AspectsTest, GlyphTextNullReadsAsBlank) {
    // Both updates come before the first lookup and are therefore part of the first load; no
    // Invalidate is needed. NULL becomes one blank, while an empty text stays empty.
    exec(QStringLiteral("UPDATE C_Aspekte SET Char = NULL WHERE ID = 9"));
    exec(QStringLiteral("UPDATE C_Aspekte SET Char = '' WHERE ID = 10"));
    Config_Aspekte.Find_ID(9);
    EXPECT_EQ(Config_Aspekte.Zeichen(), QStringLiteral(" "));
    Config_Aspekte.Find_ID(10);
    EXPECT_EQ(Config_Aspekte.Zeichen(), QString());
    Config_Aspekte.Find_ID(13);
    EXPECT_EQ(Config_Aspekte.Zeichen(), QStringLiteral("S0"));
}

// Invalidate does not read anything by itself. The old entry goes on answering until the next call
// that needs the table, and that reload leaves no aspect current.
TEST_F(AspectsTest, InvalidateReloadsAtTheNextLookupAndLeavesNoAspectCurrent) {
    ASSERT_EQ(Config_Aspekte.Find_ID(2), 2);
    exec(QStringLiteral("UPDATE C_Aspekte SET Name = 'Gegenschein', Max_Orbis = 9 WHERE ID = 2"));
    exec(
        QStringLiteral("INSERT INTO C_Aspekte (ID, Name, Name_kurz, Winkel, Vielfache, Max_Orbis) "
                       "VALUES (16, 'Septil', 'SEP', 51.43, 0, 1)"));
    Config_Aspekte.Invalidate();
    // Until the next lookup the memory still answers.
    EXPECT_EQ(Config_Aspekte.Name(), QStringLiteral("Opposition"));
    // Anzahl triggers the reload. It answers 16 because of the new highest id, with 15 as a gap.
    EXPECT_EQ(Config_Aspekte.Anzahl(), 16);
    EXPECT_EQ(Config_Aspekte.id(), 0);
    // The reload dropped the current entry, so aspect 2 must be looked up again before its fields
    // can be read.
    Config_Aspekte.Find_ID(2);
    EXPECT_EQ(Config_Aspekte.Name(), QStringLiteral("Gegenschein"));
    EXPECT_EQ(Config_Aspekte.Max_Orbis(), 9.0f);
    // Added without an English name: English shows the German one rather than an empty entry.
    Config_Aspekte.Find_ID(16);
    setEnglish(true);
    EXPECT_EQ(Config_Aspekte.Name(), QStringLiteral("Septil"));
    setEnglish(false);
    // Without Invalidate the table is not read again.
    exec(QStringLiteral("UPDATE C_Aspekte SET Name = 'Opposition' WHERE ID = 2"));
    Config_Aspekte.Find_ID(2);
    EXPECT_EQ(Config_Aspekte.Name(), QStringLiteral("Gegenschein"));
}

TEST_F(AspectsTest, EmptyTableIsReportedAtEveryCall) {
    exec(QStringLiteral("DELETE FROM C_Aspekte"));
    EXPECT_EQ(Config_Aspekte.Anzahl(), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Keine Aspekte in Config-DB definiert"));
    EXPECT_EQ(messages.last().title, QStringLiteral("DB-Fehler"));
    EXPECT_EQ(Config_Aspekte.Find_ID(1), 0);
    EXPECT_EQ(Config_Aspekte.Find_kurz(QStringLiteral("KON")), 0);
    EXPECT_EQ(Config_Aspekte.Find_Winkel(0), 0.0f);
    VectorCombo combo;
    Config_Aspekte.Fill_Combo(combo, true);
    EXPECT_EQ(combo.count(), 0);
    // One message for Anzahl and one each for the two finds by id and code, the search by angle
    // and the combo fill make five.
    EXPECT_EQ(messages.count(), 5);
    // With nothing loaded the answer is false, unlike that for a loaded aspect with an unknown
    // code, which is true.
    EXPECT_FALSE(Config_Aspekte.Harmonisch());
}

}  // namespace
