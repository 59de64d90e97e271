// The house-system catalogue: lookups by code and id, the combo with the kind's default, and an
// empty table.
#include "Katalog1Fixture.h"

using namespace morvalen::testing;

namespace {

using HouseSystemsTest = Katalog1Test;

// Lookups move a shared cursor: both Find methods return 1 on a hit, and id, Name and Name_kurz
// then describe the row found.
TEST_F(HouseSystemsTest, LookupsByCodeAndId) {
    struct Case {
        const char* code;
        long id;
        const char* name;
    };
    const Case cases[] = {
        {"PLA", 1, "Placidus"}, {"KOC", 2, "Koch"}, {"REG", 3, "Regiomontanus"}, {"EQU", 4, "Äqual (Equal)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Config_Hausersystem.Find_Name_kurz(QString::fromLatin1(c.code)), 1);
        EXPECT_EQ(Config_Hausersystem.id(), c.id);
        EXPECT_EQ(Config_Hausersystem.Name(), QString::fromUtf8(c.name));
        // Moves to a different row first (2 for Placidus, otherwise 1), so the next Find_ID has to
        // move the cursor back and cannot pass by standing still.
        EXPECT_EQ(Config_Hausersystem.Find_ID(c.id == 1 ? 2 : 1), 1);
        EXPECT_EQ(Config_Hausersystem.Find_ID(c.id), 1);
        EXPECT_EQ(Config_Hausersystem.Name_kurz(), QString::fromLatin1(c.code));
        // The name is the same whatever the language.
        setEnglish(true);
        EXPECT_EQ(Config_Hausersystem.Name(), QString::fromUtf8(c.name));
        setEnglish(false);
    }
}

TEST_F(HouseSystemsTest, MissesLeaveTheCurrentSystem) {
    EXPECT_EQ(Config_Hausersystem.id(), 0);
    EXPECT_EQ(Config_Hausersystem.Name_kurz(), QString());
    ASSERT_EQ(Config_Hausersystem.Find_Name_kurz(QStringLiteral("KOC")), 1);
    // Codes match exactly: wrong case, an empty code, a trailing space and the full name all miss.
    for (const char* code : {"koc", "", "PLA ", "Koch"}) {
        EXPECT_EQ(Config_Hausersystem.Find_Name_kurz(QString::fromLatin1(code)), 0) << code;
        EXPECT_EQ(Config_Hausersystem.Name_kurz(), QStringLiteral("KOC")) << code;
    }
    // The shipped ids are 1 to 4, so 0 and 5 are the nearest misses on either side.
    for (long id : {0L, 5L, -1L}) {
        EXPECT_EQ(Config_Hausersystem.Find_ID(id), 0) << id;
        EXPECT_EQ(Config_Hausersystem.id(), 2) << id;
    }
}

TEST_F(HouseSystemsTest, FillComboSelectsTheDefaultOfTheKindAndMovesTheKindCursor) {
    // Gives kinds 8 and 10 defaults of their own, so the selection must come from the kind's row:
    // id 3 sits at index 2, while id 99 matches no entry.
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET \"Häusersystem\" = 3 WHERE id = 8"));
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET \"Häusersystem\" = 99 WHERE id = 10"));
    struct Case {
        long kind;
        int selected;        // index in the combo, -1 none
        const char* cursor;  // code of the current kind afterwards
    };
    // The order matters: kind 77 is not found, so the cursor still shows DIR from the row before
    // it. Kind 10 moves the cursor although its default selects nothing.
    const Case cases[] = {
        {1, 0, "RAD"},    // Placidus
        {8, 2, "PRO"},    // Regiomontanus
        {10, -1, "DIR"},  // a house system that is not in the table
        {77, -1, "DIR"},  // no such kind: the kind cursor stays
    };
    VectorCombo combo;
    combo.addItem(QStringLiteral("alt"), 42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Config_Hausersystem.Fill_Combo(combo, c.kind);
        // The combo is reused in each round, so a count of 4 also shows that the old entries,
        // "alt" included, were removed.
        ASSERT_EQ(combo.count(), 4);
        EXPECT_EQ(combo.texts[1], QStringLiteral("Koch"));
        EXPECT_EQ((std::vector<qint64>{1, 2, 3, 4}), combo.data);
        EXPECT_EQ(combo.currentIndex(), c.selected);
        EXPECT_EQ(Config_Horoskopart.Name_kurz(), QString::fromLatin1(c.cursor));
    }
}

TEST_F(HouseSystemsTest, EmptyTableIsReportedAtEveryCallUntilItHasRows) {
    exec(QStringLiteral("DELETE FROM \"C_Häusersysteme\""));
    EXPECT_EQ(Config_Hausersystem.Find_ID(1), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Keine Einträge in Config2.Häusersysteme gefunden"));
    EXPECT_EQ(messages.last().title, QStringLiteral("DB-Fehler"));
    EXPECT_EQ(Config_Hausersystem.Find_Name_kurz(QStringLiteral("PLA")), 0);
    VectorCombo combo;
    combo.addItem(QStringLiteral("alt"), 1);
    Config_Hausersystem.Fill_Combo(combo, 1);
    // The combo is emptied even though there is nothing to put in it.
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(messages.count(), 3);

    // No reset is called here: an empty result is not kept, so the next lookup reads the table
    // again and finds the new row without another message.
    exec(QStringLiteral("INSERT INTO \"C_Häusersysteme\" VALUES (7, 'Koch', 'KOC')"));
    EXPECT_EQ(Config_Hausersystem.Find_Name_kurz(QStringLiteral("KOC")), 1);
    EXPECT_EQ(Config_Hausersystem.id(), 7);
    EXPECT_EQ(messages.count(), 3);
}

}  // namespace
