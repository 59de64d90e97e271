// The chart-kind catalogue: the fifteen kinds by code and id, display names, the combo of kinds,
// the radix switches, Reset, and an empty table.
#include "Katalog1Fixture.h"

using namespace morvalen::testing;

namespace {

using KindsTest = Katalog1Test;

// Expected values for one kind; de and en are the display names in the two languages and are
// decoded as UTF-8.
struct KindRow {
    long id;
    const char* code;
    const char* de;
    const char* en;
};
const KindRow kKinds[] = {
    {1, "RAD", "Radix", "Radix"},
    {2, "SOL", "Solar", "Solar"},
    {3, "TRA", "Transit", "Transits"},
    {4, "COM", "Combin", "Combine"},
    {5, "KST", "Komposit", "Composite"},
    {6, "SYN", "Synastrie", "Synastry"},
    {7, "TRZ", "Transit Zeitraum", "Transits for a period"},
    {8, "PRO", "Progression", "Progression"},
    {9, "PRZ", "Progression Zeitraum", "Progression for a period"},
    {10, "DIR", "Direktion", "Direction"},
    {11, "DRZ", "Direktion Zeitraum", "Direction for a period"},
    {12, "AKT", "Aktuelles Horoskop", "Current Horoscope"},
    {13, "AKA", "Aktuelles Horoskop animiert", "Current Horoscope animated"},
    {14, "PUZ", "Planetenuhr Zeitraumgrafik", "Planets clock chart"},
    {15, "HOR", "Horizontsystem", "Horizon system"},
};

TEST_F(KindsTest, EveryKindByCodeAndIdWithItsNames) {
    for (const KindRow& k : kKinds) {
        SCOPED_TRACE(k.code);
        setEnglish(false);
        // Unlike Find_ID, which returns 1 for a hit, Find_Short returns the id of the kind it
        // found, and 0 for a miss.
        EXPECT_EQ(Config_Horoskopart.Find_Short(QString::fromLatin1(k.code)), k.id);
        EXPECT_EQ(Config_Horoskopart.id(), k.id);
        EXPECT_EQ(Config_Horoskopart.Name(), QString::fromUtf8(k.de));
        // The name is chosen when it is read: switching the language is enough, with no new
        // lookup.
        setEnglish(true);
        EXPECT_EQ(Config_Horoskopart.Name(), QString::fromUtf8(k.en));
        // A detour to another kind, so that the following Find_ID must really move the cursor.
        EXPECT_EQ(Config_Horoskopart.Find_ID(k.id == 1 ? 2 : 1), 1);
        EXPECT_EQ(Config_Horoskopart.Find_ID(k.id), 1);
        EXPECT_EQ(Config_Horoskopart.Name_kurz(), QString::fromLatin1(k.code));
    }
}

TEST_F(KindsTest, NoKindCurrentBeforeTheFirstLookupAndAfterReset) {
    // Used twice, because the state after Reset must equal the state before any lookup. The
    // defaults are not all zero: Radix_innen reads true while its allowed flag is false, and
    // Aspekt_Orbis gives -1, which differs from an orb of 0.
    auto expectNoKind = [] {
        EXPECT_EQ(Config_Horoskopart.id(), 0);
        EXPECT_EQ(Config_Horoskopart.Name(), QString());
        EXPECT_EQ(Config_Horoskopart.Name_kurz(), QString());
        EXPECT_EQ(Config_Horoskopart.Haeusersystem(), 0);
        EXPECT_EQ(Config_Horoskopart.Druckbild(), 0);
        EXPECT_EQ(Config_Horoskopart.Darstellung(), 0);
        EXPECT_TRUE(Config_Horoskopart.Radix_innen());
        EXPECT_FALSE(Config_Horoskopart.Radix_innen_allowed());
        EXPECT_FALSE(Config_Horoskopart.Aspekt_zu_Radix());
        EXPECT_FALSE(Config_Horoskopart.Aspekt_zu_Radix_allowed());
        EXPECT_FALSE(Config_Horoskopart.Planet_aktiv(1));
        EXPECT_EQ(Config_Horoskopart.Aspekt_Orbis(1), -1.0f);
        EXPECT_EQ(Config_Horoskopart.ParameterN(6), 0.0f);
    };
    expectNoKind();
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("SOL")), 2);
    Config_Horoskopart.Reset();
    expectNoKind();
    Config_Horoskopart.Haeusersystem(3);  // setters do nothing without a kind
    // A lookup that misses right after Reset leaves the first kind of the table current.
    EXPECT_EQ(Config_Horoskopart.Find_ID(99), 0);
    EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("RAD"));
    // Still the stored 1, so the 3 set while no kind was current has left no trace.
    EXPECT_EQ(Config_Horoskopart.Haeusersystem(), 1);
}

TEST_F(KindsTest, MissesLeaveTheCurrentKind) {
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("TRA")), 3);
    for (const char* code : {"rad", "", "RAD ", "Radix"}) {
        EXPECT_EQ(Config_Horoskopart.Find_Short(QString::fromLatin1(code)), 0) << code;
        EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("TRA")) << code;
    }
    // Ids run from 1 to 15, so 0 and 16 lie just outside. A miss returns 0 but keeps TRA current,
    // unlike the miss right after Reset.
    for (long id : {0L, 16L, -1L}) {
        EXPECT_EQ(Config_Horoskopart.Find_ID(id), 0) << id;
        EXPECT_EQ(Config_Horoskopart.id(), 3) << id;
    }
}

TEST_F(KindsTest, FillComboListsByTheTwoSwitchesAndLeavesTheCursor) {
    struct Case {
        bool periods;
        bool currentSky;
        long aktId;
        std::vector<qint64> ids;
        int selected;
    };
    // Without either switch, the period kinds 7, 9 and 11 and the current-sky kinds 12 and 13 are
    // left out.
    const std::vector<qint64> plain{1, 2, 3, 4, 5, 6, 8, 10, 14, 15};
    const std::vector<qint64> withSky{1, 2, 3, 4, 5, 6, 8, 10, 12, 13, 14, 15};
    const std::vector<qint64> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // selected is the position in the list, not the id: 13 is at index 9 of withSky, and 7 is at
    // index 6 of all but missing from plain, hence -1. The periods switch alone already yields the
    // full list, including 12 and 13.
    const Case cases[] = {
        {false, false, 3, plain, 2},   {false, false, 7, plain, -1}, {false, false, 0, plain, -1},
        {false, true, 13, withSky, 9}, {true, false, 7, all, 6},     {true, true, -1, all, -1},
        {true, true, 15, all, 14},
    };
    // Parks the cursor on a kind that no case asks for, so a fill that moved it would be noticed.
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("SOL")), 2);
    VectorCombo combo;
    combo.addItem(QStringLiteral("alt"), 99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.periods << c.currentSky << " " << c.aktId);
        Config_Horoskopart.Fill_Combo(combo, c.aktId, c.periods, c.currentSky);
        EXPECT_EQ(combo.data, c.ids);
        EXPECT_EQ(combo.currentIndex(), c.selected);
        EXPECT_EQ(Config_Horoskopart.Name_kurz(), QStringLiteral("SOL"));
    }
    setEnglish(true);
    Config_Horoskopart.Fill_Combo(combo, 0, true, true);
    // Index 6 of the full list is id 7, now with its English name.
    EXPECT_EQ(combo.texts[6], QStringLiteral("Transits for a period"));
}

TEST_F(KindsTest, RadixSwitchesFollowTheirStoredBytes) {
    struct Case {
        // Both switches read 0 as off and locked, 1 as on and 2 as off but changeable. They differ
        // at 3: Radix_innen reads it as off and changeable, Aspekt_zu_Radix as on and locked.
        // Writing to a changeable switch stores 1 for true and 2 for false, so Radix_innen turns 3
        // into 2; a locked byte stays as it was, so Aspekt_zu_Radix keeps 3 whatever is written.
        int ri, azr;               // stored bytes
        bool riRead, riAllowed;    // Radix_innen, Radix_innen_allowed
        bool azrRead, azrAllowed;  // Aspekt_zu_Radix, Aspekt_zu_Radix_allowed
        bool write;                // value written to both
        int riStored, azrStored;   // bytes after Write_Data
    };
    const Case cases[] = {
        {0, 0, false, false, false, false, true, 0, 0}, {1, 1, true, true, true, true, false, 2, 2},
        {2, 2, false, true, false, true, true, 1, 1},   {3, 3, false, true, true, false, false, 2, 3},
        {1, 3, true, true, true, false, true, 1, 3},    {2, 0, false, true, false, false, false, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ri << "/" << c.azr);
        exec(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET Radix_innen = %1, Aspekt_zu_Radix = %2 WHERE id = 3")
                 .arg(c.ri)
                 .arg(c.azr));
        // The row was changed behind the catalogue's back; without Reset the lookup would use the
        // definitions read in the previous round.
        Config_Horoskopart.Reset();
        ASSERT_EQ(Config_Horoskopart.Find_ID(3), 1);
        EXPECT_EQ(Config_Horoskopart.Radix_innen(), c.riRead);
        EXPECT_EQ(Config_Horoskopart.Radix_innen_allowed(), c.riAllowed);
        EXPECT_EQ(Config_Horoskopart.Aspekt_zu_Radix(), c.azrRead);
        EXPECT_EQ(Config_Horoskopart.Aspekt_zu_Radix_allowed(), c.azrAllowed);
        Config_Horoskopart.Radix_innen(c.write);
        Config_Horoskopart.Aspekt_zu_Radix(c.write);
        ASSERT_TRUE(Config_Horoskopart.Write_Data());
        // Read from the table, because the getters would show the changed values even if
        // Write_Data had stored nothing.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Radix_innen FROM C_Horoskop_Arten_Def WHERE id = 3")).toInt(),
                  c.riStored);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Aspekt_zu_Radix FROM C_Horoskop_Arten_Def WHERE id = 3")).toInt(),
                  c.azrStored);
    }
}

TEST_F(KindsTest, DefinitionIsReadOnceUntilResetAndUnsavedChangesAreDropped) {
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("KST")), 5);
    // The lookup above has already read the definitions, so this update stays unseen: the getter
    // returns 1 until Reset, and 2 after the next lookup.
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Def SET \"Häusersystem\" = 2 WHERE id = 5"));
    EXPECT_EQ(Config_Horoskopart.Haeusersystem(), 1);
    // Changes the definition in memory only, as Write_Data is not called. A repeated lookup keeps
    // the 7; Reset discards it and the stored 1 returns.
    Config_Horoskopart.Druckbild(7);
    Config_Horoskopart.Find_Short(QStringLiteral("KST"));
    EXPECT_EQ(Config_Horoskopart.Druckbild(), 7);  // the same list, not yet reread
    Config_Horoskopart.Reset();
    Config_Horoskopart.Find_Short(QStringLiteral("KST"));
    EXPECT_EQ(Config_Horoskopart.Haeusersystem(), 2);
    EXPECT_EQ(Config_Horoskopart.Druckbild(), 1);
}

TEST_F(KindsTest, StoreKeepsWhateverTheCallerPutThere) {
    Config_Horoskopart.Store = QStringLiteral("Radix");
    Config_Horoskopart.Find_Short(QStringLiteral("HOR"));
    // Reset drops the current kind and the definitions, but Store must survive it, as it must
    // survive a lookup.
    Config_Horoskopart.Reset();
    EXPECT_EQ(Config_Horoskopart.Store.toString(), QStringLiteral("Radix"));
}

TEST_F(KindsTest, EmptyTableIsReportedByLookupsButNotByTheCombo) {
    exec(QStringLiteral("DELETE FROM C_Horoskop_Arten_Def"));
    EXPECT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("RAD")), 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Keine Einträge in Config2.Horoskop_Arten_Def gefunden"));
    EXPECT_EQ(messages.last().title, QStringLiteral("DB-Fehler"));
    EXPECT_EQ(Config_Horoskopart.Find_ID(1), 0);
    // The second lookup reports again, so an empty table is not remembered as already reported.
    EXPECT_EQ(messages.count(), 2);
    VectorCombo combo;
    combo.addItem(QStringLiteral("alt"), 1);
    Config_Horoskopart.Fill_Combo(combo, 1, true, true);
    EXPECT_EQ(combo.count(), 0);
    // Still 2: the combo is cleared and left empty without a third message.
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(Config_Horoskopart.id(), 0);
}

}  // namespace
