// The per-kind settings of the chart-kind catalogue: parameters, points and aspects with their
// orbs, their caches, the shared rows of the current-sky kinds, Write_Data in one transaction and
// the factory restore.
#include "Katalog1Fixture.h"

using namespace morvalen::testing;

namespace {

// Checks how the settings of a chart kind travel between the database and the caches of the global
// Config_Horoskopart. A test usually alters rows with exec, selects a kind by Find_Short or
// Find_ID, reads or changes values through the accessors, and then calls Write_Data or a factory
// restore and compares the stored rows. The selected kind and its unsaved edits carry over from
// one call to the next, so the order of the calls is part of what is tested. Failures show up as
// recorded messages, which the tests count.
class KindSettingsTest : public Katalog1Test {
protected:
    // Table and column names are pasted into the text because SQL cannot bind identifiers. Columns
    // come back joined by '|', so an active point with orb 4.5 reads "1|4.5". A second matching
    // row would add a ';' and make the comparison fail.
    static QString row(const char* table, long kind, const char* idCol, int id) {
        return dump(QStringLiteral("SELECT Aktiv, Orbis FROM %1 WHERE Horoskop_Art_ID = %2 AND %3 = %4")
                        .arg(QString::fromLatin1(table))
                        .arg(kind)
                        .arg(QString::fromLatin1(idCol))
                        .arg(id))
            .join(QLatin1Char(';'));
    }
    // Everything the writer may touch, for "nothing changed" checks.
    static QStringList allSettings() {
        QStringList all;
        // Live and factory tables are both listed, so a snapshot also shows a writer that touches
        // the factory rows. Sorting on the first two columns makes snapshots comparable as plain
        // lists, and the table order here fixes the order of any difference taken from them.
        for (const char* t :
             {"C_Horoskop_Arten_Def", "C_Horoskop_Arten_Parameter", "C_Horoskop_Arten_Planeten",
              "C_Horoskop_Arten_Aspekte", "C_Horoskop_Arten_Planeten_Default", "C_Horoskop_Arten_Aspekte_Default"})
            all << dump(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QString::fromLatin1(t)));
        return all;
    }
};

TEST_F(KindSettingsTest, ParameterWithoutRowReadsZeroAndIsAddedByWriteData) {
    // The row goes before the kind is selected, so the parameters read for kind 2 lack it and the
    // getter has to cope with the gap.
    exec(QStringLiteral("DELETE FROM C_Horoskop_Arten_Parameter WHERE Horoskop_Art_ID = 2 AND Parameter_ID = 6"));
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("SOL")), 2);
    EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Speichern), 0.0f);
    Config_Horoskopart.ParameterN(Art_Par_Speichern, 1);
    EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Speichern), 1.0f);
    ASSERT_TRUE(Config_Horoskopart.Write_Data());
    // Write_Data has to insert here, since there is no row to update. The text column stays NULL
    // because only the numeric value was set.
    EXPECT_EQ(dump(QStringLiteral("SELECT Parameter_Value_N, Parameter_Value_S FROM C_Horoskop_Arten_Parameter "
                                  "WHERE Horoskop_Art_ID = 2 AND Parameter_ID = 6")),
              QStringList{QStringLiteral("1|NULL")});
}

TEST_F(KindSettingsTest, KindWithoutParameterRowsWritesOnlyWhatWasSet) {
    exec(QStringLiteral("DELETE FROM C_Horoskop_Arten_Parameter WHERE Horoskop_Art_ID = 4"));
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("COM")), 4);
    // Reading has a side effect: each ID from 1 to 7 asked for here gets an entry with value 0,
    // which Write_Data stores later. ID 8 is asked for nowhere and is therefore absent from the
    // expected rows.
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(Config_Horoskopart.ParameterN(p), 0.0f) << p;
    // FindPar returns a position and appends an entry when the ID is unknown. The same position on
    // the second call shows that the first entry was found again.
    const int pos = Config_Horoskopart.FindPar(9);
    EXPECT_EQ(Config_Horoskopart.FindPar(9), pos);  // appended once
    Config_Horoskopart.ParameterN(Art_Par_Grade_drucken, 1);
    ASSERT_TRUE(Config_Horoskopart.Write_Data());
    // Every parameter asked for is stored (0 when never set); the placeholder of the empty list is not.
    EXPECT_EQ(dump(QStringLiteral("SELECT Parameter_ID, Parameter_Value_N FROM C_Horoskop_Arten_Parameter "
                                  "WHERE Horoskop_Art_ID = 4 ORDER BY Parameter_ID")),
              (QStringList{"1|0", "2|0", "3|0", "4|0", "5|0", "6|0", "7|1", "9|0"}));
}

TEST_F(KindSettingsTest, CurrentSkyKindsShareTheRowsOfTheRadix) {
    exec(
        QStringLiteral("UPDATE C_Horoskop_Arten_Planeten SET Orbis = 9.5 WHERE Horoskop_Art_ID = 1 AND Planet_ID = 1"));
    // The current-sky kinds get a different orb in their own rows, so reading those by mistake
    // would give 3 instead of the radix's 9.5.
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Planeten SET Orbis = 3 WHERE Horoskop_Art_ID IN (12, 13)"));
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Aspekte SET Orbis = 55 WHERE Horoskop_Art_ID = 1 AND Aspekt_ID = 5"));
    exec(
        QStringLiteral("UPDATE C_Horoskop_Arten_Parameter SET Parameter_Value_N = 4 WHERE Horoskop_Art_ID = 1 "
                       "AND Parameter_ID = 4"));
    // RAD runs through the same checks as the other two, which proves that all three codes answer
    // from the rows of kind 1.
    for (const char* code : {"AKT", "AKA", "RAD"}) {
        SCOPED_TRACE(code);
        ASSERT_NE(Config_Horoskopart.Find_Short(QString::fromLatin1(code)), 0);
        EXPECT_EQ(Config_Horoskopart.Planet_Orbis(1), 9.5f);
        EXPECT_EQ(Config_Horoskopart.Aspekt_Orbis(5), 55.0f);
        EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_von_Planet), 4.0f);
    }
    // What is saved for the current sky is what it reads back: the radix rows.
    const QString ownRow = row("C_Horoskop_Arten_Planeten", 12, "Planet_ID", 2);
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("AKT")), 12);
    // The edit is made while kind 12 is selected, yet the write has to land in kind 1. Otherwise
    // the next read of AKT, which takes the radix rows, would not show what was saved.
    Config_Horoskopart.Planet_Orbis(2, 4.5f);
    ASSERT_TRUE(Config_Horoskopart.Write_Data());
    EXPECT_EQ(row("C_Horoskop_Arten_Planeten", 1, "Planet_ID", 2), QStringLiteral("1|4.5"));
    // Kind 12 keeps the orb 3 set above, so the value was redirected and not stored twice.
    EXPECT_EQ(row("C_Horoskop_Arten_Planeten", 12, "Planet_ID", 2), ownRow);
    Config_Horoskopart.Find_Short(QStringLiteral("RAD"));
    EXPECT_EQ(Config_Horoskopart.Planet_Orbis(2), 4.5f);
}

TEST_F(KindSettingsTest, TransitPeriodNeverHasAcAndMcActive) {
    // Every point is made active in the table, so the two false answers below can only come from a
    // rule for kind 7 and not from the data.
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Planeten SET Aktiv = 1 WHERE Horoskop_Art_ID = 7"));
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("TRZ")), 7);
    EXPECT_TRUE(Config_Horoskopart.Planet_aktiv(14));
    EXPECT_FALSE(Config_Horoskopart.Planet_aktiv(15));
    EXPECT_FALSE(Config_Horoskopart.Planet_aktiv(16));
    EXPECT_EQ(Config_Planeten.Name_kurz(), QStringLiteral("MC"));  // the lookup moved the point cursor
    ASSERT_TRUE(Config_Horoskopart.Write_Data());
    // The inner query sorts before group_concat joins, so the text lists points 14, 15 and 16 in
    // that order. The stored 1 of AC and MC has become 0: the suppressed flags are written back,
    // not just hidden when read.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Aktiv) FROM (SELECT Aktiv FROM C_Horoskop_Arten_Planeten "
                                    "WHERE Horoskop_Art_ID = 7 AND Planet_ID >= 14 ORDER BY Planet_ID)"))
                  .toString(),
              QStringLiteral("1,0,0"));
    // Other kinds keep them.
    Config_Horoskopart.Find_Short(QStringLiteral("TRA"));
    EXPECT_TRUE(Config_Horoskopart.Planet_aktiv(15));
}

TEST_F(KindSettingsTest, AspectOrbFactorsAndTheirEdges) {
    // Kind 8: aspect 3 active at 100, aspect 9 inactive at 50; rows only up to 14.
    exec(QStringLiteral("DELETE FROM C_Horoskop_Arten_Aspekte WHERE Horoskop_Art_ID = 8 AND Aspekt_ID > 12"));
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("PRO")), 8);
    // orbis is the answer of the plain call, which gives -1 for an inactive aspect.
    // ignoringInactive is the answer with the second argument true, which gives the stored factor
    // whatever the active flag says.
    struct Case {
        long id;
        float orbis, ignoringInactive;
        bool aktiv;
    };
    // Aspect 9 has the factor 50 but is inactive, so it reads -1 by default and 50 when the flag
    // is ignored. Aspect 13 lies past the last remaining row and gives -1 both ways, as do 40, 0
    // and -1. A caller can thus tell a missing aspect from an inactive one only with the second
    // argument true.
    const Case cases[] = {
        {3, 100, 100, true}, {9, -1, 50, false}, {12, -1, 50, false}, {13, -1, -1, false},
        {40, -1, -1, false}, {0, -1, -1, false}, {-1, -1, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Config_Horoskopart.Aspekt_Orbis(c.id), c.orbis) << c.id;
        EXPECT_EQ(Config_Horoskopart.Aspekt_Orbis(c.id, true), c.ignoringInactive) << c.id;
        EXPECT_EQ(Config_Horoskopart.Aspekt_Aktiv(c.id), c.aktiv) << c.id;
    }
}

TEST_F(KindSettingsTest, ModifyAspektChangesTheCacheUntilResetAspekte) {
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("RAD")), 1);
    ASSERT_TRUE(Config_Horoskopart.Aspekt_Aktiv(3));
    Config_Horoskopart.Modify_Aspekt(25, false);  // outside the list: nothing
    Config_Horoskopart.Modify_Aspekt(0, false);
    // One aspect is switched off and another on, so the reset has to undo a change in each
    // direction.
    Config_Horoskopart.Modify_Aspekt(3, false);
    Config_Horoskopart.Modify_Aspekt(12, true);
    EXPECT_FALSE(Config_Horoskopart.Aspekt_Aktiv(3));
    EXPECT_TRUE(Config_Horoskopart.Aspekt_Aktiv(12));
    EXPECT_FALSE(Config_Horoskopart.Aspekt_Aktiv(25));
    // Nothing was written in between, so the stored rows still hold the old flags and both edits
    // disappear.
    Config_Horoskopart.Reset_Aspekte();
    EXPECT_TRUE(Config_Horoskopart.Aspekt_Aktiv(3));
    EXPECT_FALSE(Config_Horoskopart.Aspekt_Aktiv(12));
}

TEST_F(KindSettingsTest, GapsInTheAspectRowsAreFilledByWriteData) {
    // Leaving 1, 2 and 4 makes a hole at 3 inside the list, while 5 lies beyond its end. The two
    // cases are treated differently below.
    exec(QStringLiteral(
        "DELETE FROM C_Horoskop_Arten_Aspekte WHERE Horoskop_Art_ID = 5 AND Aspekt_ID NOT IN (1, 2, 4)"));
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("KST")), 5);
    // The hole is a real entry with orb 0, whereas an ID past the highest row has no entry and
    // gives -1.
    EXPECT_EQ(Config_Horoskopart.Aspekt_Orbis(3, true), 0.0f);
    EXPECT_EQ(Config_Horoskopart.Aspekt_Orbis(5, true), -1.0f);
    ASSERT_TRUE(Config_Horoskopart.Write_Data());
    // The hole at 3 is stored as an inactive row with orb 0. Aspect 5 gets no row, because the
    // list read for this kind ended at 4.
    EXPECT_EQ(dump(QStringLiteral("SELECT Aspekt_ID, Aktiv, Orbis FROM C_Horoskop_Arten_Aspekte WHERE "
                                  "Horoskop_Art_ID = 5 ORDER BY Aspekt_ID")),
              (QStringList{"1|1|100", "2|1|100", "3|0|0", "4|1|80"}));
}

TEST_F(KindSettingsTest, SettersGiveNewEntriesOnlyToKnownPointsAndAspects) {
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("SYN")), 6);
    // Aspect 15 has neither a row for this kind nor an entry in the aspect catalogue, so both
    // setters refuse it and return false.
    EXPECT_FALSE(Config_Horoskopart.Aspekt_Aktiv(15, true));
    EXPECT_FALSE(Config_Horoskopart.Aspekt_Orbis_set(15, 40));
    // The setter for points gives no result to check, so the refusal is seen by reading the flag
    // back.
    Config_Horoskopart.Planet_aktiv(17, true);
    EXPECT_FALSE(Config_Horoskopart.Planet_aktiv(17));
    // An aspect the catalogue learned about after the kind's rows were read.
    exec(
        QStringLiteral("INSERT INTO C_Aspekte (ID, Name, Name_kurz, Winkel, Vielfache, Max_Orbis, System) "
                       "VALUES (15, 'Septil', 'SEP', 51.43, 0, 1, 0)"));
    // The row was inserted by plain SQL, so the aspect catalogue has to drop what it holds before
    // it can know about 15.
    Config_Aspekte.Invalidate();
    EXPECT_TRUE(Config_Horoskopart.Aspekt_Aktiv(15, true));
    EXPECT_TRUE(Config_Horoskopart.Aspekt_Orbis_set(15, 40));
    ASSERT_TRUE(Config_Horoskopart.Write_Data());
    // The new row combines both setters: 1 from Aspekt_Aktiv and 40 from Aspekt_Orbis_set.
    EXPECT_EQ(row("C_Horoskop_Arten_Aspekte", 6, "Aspekt_ID", 15), QStringLiteral("1|40"));
    // The refused point 17 must not have left a row behind, under this kind or another.
    EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Planeten WHERE Planet_ID > 16")), 0);
}

TEST_F(KindSettingsTest, MovingToAnotherKindDropsUnsavedChangesResetKeepsOnlyParameters) {
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("SOL")), 2);
    // The stored value is read first, as the last check needs it to prove that the edit to 5 was
    // dropped.
    const float stored = Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC);
    Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC, 5);
    Config_Horoskopart.Planet_Orbis(1, 1.25f);
    Config_Horoskopart.Find_ID(2);  // the same kind again: nothing is dropped
    EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC), 5.0f);
    EXPECT_EQ(Config_Horoskopart.Planet_Orbis(1), 1.25f);

    // Reset discards the point edits but keeps the parameters: after selecting SOL again the orb
    // is back from 1.25 to the stored 10, while the parameter still reads 5.
    Config_Horoskopart.Reset();
    Config_Horoskopart.Find_Short(QStringLiteral("SOL"));
    EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC), 5.0f);
    EXPECT_EQ(Config_Horoskopart.Planet_Orbis(1), 10.0f);

    // Only a detour over another kind drops the parameters as well. Nothing was written, so
    // returning to SOL reads the stored value again.
    Config_Horoskopart.Find_Short(QStringLiteral("RAD"));
    Config_Horoskopart.Find_Short(QStringLiteral("SOL"));
    EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Aspekte_AC), stored);
}

TEST_F(KindSettingsTest, KindWithoutPointRowsIsReportedAtEveryPointOperation) {
    exec(QStringLiteral("DELETE FROM C_Horoskop_Arten_Planeten WHERE Horoskop_Art_ID = 5"));
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("RAD")), 1);
    // This loads the radix's points into the cache. Without it the test could not show that a kind
    // without rows is kept from answering with the points of the kind before it.
    ASSERT_TRUE(Config_Horoskopart.Planet_aktiv(1));
    Config_Horoskopart.Find_Short(QStringLiteral("KST"));
    EXPECT_FALSE(Config_Horoskopart.Planet_aktiv(1));  // no answer from the radix's points
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Keine Einträge in Horoskop_Arten_Planeten für ID 5"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Fehler in clCHoroskopart.Load_Planeten"));
    // The failed load is not remembered, so this second point operation tries again, reports again
    // and falls back to orb 0.
    EXPECT_EQ(Config_Horoskopart.Planet_Orbis(1), 0.0f);
    EXPECT_EQ(messages.count(), 2);
}

TEST_F(KindSettingsTest, WriteDataStoresTheWholeKindAndNothingElse) {
    const QStringList before = allSettings();
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("DIR")), 10);
    Config_Horoskopart.Haeusersystem(2);
    Config_Horoskopart.Darstellung(3);
    Config_Horoskopart.Druckbild(4);
    Config_Horoskopart.Planet_aktiv(13, true);
    Config_Horoskopart.Planet_Orbis(13, 0.5f);
    Config_Horoskopart.Aspekt_Aktiv(9, true);
    Config_Horoskopart.Aspekt_Orbis_set(9, 35);
    Config_Horoskopart.ParameterN(Art_Par_Aspektbereich, 1);
    ASSERT_TRUE(Config_Horoskopart.Write_Data());
    EXPECT_EQ(messages.count(), 0);

    // The caches are dropped so that the values below come from the database and not from the
    // edits still in memory.
    resetCatalogues();
    // Find_ID answers 1 for a hit, unlike Find_Short, which returns the ID of the kind.
    ASSERT_EQ(Config_Horoskopart.Find_ID(10), 1);
    EXPECT_EQ(Config_Horoskopart.Haeusersystem(), 2);
    EXPECT_EQ(Config_Horoskopart.Darstellung(), 3);
    EXPECT_EQ(Config_Horoskopart.Druckbild(), 4);
    EXPECT_TRUE(Config_Horoskopart.Planet_aktiv(13));
    EXPECT_EQ(Config_Horoskopart.Planet_Orbis(13), 0.5f);
    EXPECT_EQ(Config_Horoskopart.Aspekt_Orbis(9), 35.0f);
    EXPECT_EQ(Config_Horoskopart.ParameterN(Art_Par_Aspektbereich), 1.0f);

    // Exactly the five changed values differ, all of kind 10.
    QStringList after = allSettings();
    QStringList changed;
    for (const QString& r : after)
        if (!before.contains(r)) changed << r;
    // One line appears per changed row, in the table order of allSettings: definition, parameter,
    // point, aspect. The three values of the definition share one row, as do flag and orb of point
    // 13 and of aspect 9.
    EXPECT_EQ(changed, (QStringList{"10|Direktion|DIR|2|3|4|1|1", "10|1|1|NULL", "10|13|1|0.5", "10|9|1|35"}));
}

TEST_F(KindSettingsTest, AFailedRowRollsTheWholeWriteBackAndIsReported) {
    // when is the SQL condition under which the trigger refuses an update of table. The plain "1"
    // refuses every row.
    struct Case {
        const char* table;
        const char* when;
    };
    const Case cases[] = {
        {"C_Horoskop_Arten_Def", "1"},
        {"C_Horoskop_Arten_Aspekte", "NEW.Aspekt_ID = 9"},
        {"C_Horoskop_Arten_Planeten", "NEW.Planet_ID = 5"},
        {"C_Horoskop_Arten_Parameter", "NEW.Parameter_ID = 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The previous round ended with a successful write, so each case needs the original rows
        // again before its snapshot is taken.
        freshDatabase();
        // In SQLite, RAISE(ABORT) undoes the failing statement only and leaves the transaction
        // open. Rows updated before it disappear only if the writer rolls back itself, which is
        // what the comparison with the snapshot checks.
        exec(QStringLiteral(
                 "CREATE TRIGGER refuse BEFORE UPDATE ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QString::fromLatin1(c.table), QString::fromLatin1(c.when)));
        const QStringList before = allSettings();
        ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("TRA")), 3);
        Config_Horoskopart.Haeusersystem(4);
        // Point 1 is edited besides the refused point 5, so there is a change outside the refused
        // row that has to vanish with it.
        Config_Horoskopart.Planet_Orbis(1, 0.75f);
        Config_Horoskopart.Planet_Orbis(5, 0.75f);
        // The trigger on the aspects refuses aspect 9, although only aspect 2 is edited. That case
        // fails as expected because the writer also updates rows that nobody changed.
        Config_Horoskopart.Aspekt_Orbis_set(2, 10);
        Config_Horoskopart.ParameterN(Art_Par_Grade_drucken, 0);
        EXPECT_FALSE(Config_Horoskopart.Write_Data());
        EXPECT_EQ(allSettings(), before);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
        EXPECT_TRUE(messages.last().text.contains(QStringLiteral("refused")));
        // The edits are still there to be saved once the database takes them.
        exec(QStringLiteral("DROP TRIGGER refuse"));
        // No setter is called again, so success here and the stored 0.75 prove that the failed
        // write left the caches as they were.
        EXPECT_TRUE(Config_Horoskopart.Write_Data());
        EXPECT_EQ(row("C_Horoskop_Arten_Planeten", 3, "Planet_ID", 5), QStringLiteral("1|0.75"));
    }
}

TEST_F(KindSettingsTest, FactoryRestoreReplacesTheLiveRowsAndReloads) {
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Planeten SET Aktiv = 0, Orbis = 0.1 WHERE Horoskop_Art_ID = 2"));
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Aspekte SET Aktiv = 0, Orbis = 1 WHERE Horoskop_Art_ID = 2"));
    exec(QStringLiteral("INSERT INTO C_Horoskop_Arten_Aspekte VALUES (2, 30, 1, 5)"));  // a row without factory row
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("SOL")), 2);
    // Reading the orb now puts the altered 0.1 into the cache, so the 10 expected after the
    // restore shows that the points were loaded afresh.
    ASSERT_EQ(Config_Horoskopart.Planet_Orbis(1), 0.1f);
    ASSERT_TRUE(Config_Horoskopart.Default_Planeten(2));
    ASSERT_TRUE(Config_Horoskopart.Default_Aspekte(2));
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(Config_Horoskopart.Planet_Orbis(1), 10.0f);
    EXPECT_TRUE(Config_Horoskopart.Aspekt_Aktiv(1));
    // Aspect 30 has no factory row, so overwriting matching rows would leave it in place. It has
    // to be removed, which the table comparison below confirms.
    EXPECT_FALSE(Config_Horoskopart.Aspekt_Aktiv(30));
    for (const char* t : {"Planeten", "Aspekte"}) {
        EXPECT_EQ(dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_%1 WHERE Horoskop_Art_ID = 2 ORDER BY 2")
                           .arg(QString::fromLatin1(t))),
                  dump(QStringLiteral("SELECT * FROM C_Horoskop_Arten_%1_Default WHERE Horoskop_Art_ID = 2 ORDER BY 2")
                           .arg(QString::fromLatin1(t))))
            << t;
    }
}

TEST_F(KindSettingsTest, FactoryRestoreWithoutFactoryRowsOrFailingKeepsTheLiveRows) {
    // planets chooses between the two restore functions, and message is a part of the text the
    // user must be shown.
    struct Case {
        const char* setup;
        bool planets;
        const char* message;
    };
    // The first two cases have nothing to restore from, and clearing the live rows would then
    // leave the kind empty. In the last two the factory rows exist but an insert is refused. With
    // point 16 as the only refused point, the inserts of the others are let through and must be
    // undone too.
    const Case cases[] = {
        {"DELETE FROM C_Horoskop_Arten_Planeten_Default WHERE Horoskop_Art_ID = 9", true, "Keine Standardwerte"},
        {"DELETE FROM C_Horoskop_Arten_Aspekte_Default WHERE Horoskop_Art_ID = 9", false, "Keine Standardwerte"},
        {"CREATE TRIGGER refuse BEFORE INSERT ON C_Horoskop_Arten_Planeten WHEN NEW.Planet_ID = 16 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         true, "refused"},
        {"CREATE TRIGGER refuse BEFORE INSERT ON C_Horoskop_Arten_Aspekte "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         false, "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        freshDatabase();
        // The live values are moved away from the factory values, so even a partly applied restore
        // would differ from the snapshot.
        exec(QStringLiteral("UPDATE C_Horoskop_Arten_Planeten SET Orbis = 0.2 WHERE Horoskop_Art_ID = 9"));
        exec(QStringLiteral("UPDATE C_Horoskop_Arten_Aspekte SET Orbis = 7 WHERE Horoskop_Art_ID = 9"));
        exec(QString::fromLatin1(c.setup));
        const QStringList before = allSettings();
        ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("PRZ")), 9);
        const bool ok = c.planets ? Config_Horoskopart.Default_Planeten(9) : Config_Horoskopart.Default_Aspekte(9);
        EXPECT_FALSE(ok);
        EXPECT_EQ(allSettings(), before);
        ASSERT_EQ(messages.count(), 1);
        EXPECT_TRUE(messages.last().text.contains(QString::fromLatin1(c.message)));
        EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
    }
}

TEST_F(KindSettingsTest, FactoryRestoreOfTheCurrentSkyRestoresTheSharedRadixRows) {
    exec(QStringLiteral("UPDATE C_Horoskop_Arten_Planeten SET Orbis = 0.3 WHERE Horoskop_Art_ID = 1"));
    ASSERT_EQ(Config_Horoskopart.Find_Short(QStringLiteral("AKT")), 12);
    // The restore is asked for kind 12 but has to act on kind 1, whose rows the current sky reads.
    // The count of 0 confirms that no altered radix row survives.
    ASSERT_TRUE(Config_Horoskopart.Default_Planeten(12));
    EXPECT_EQ(Config_Horoskopart.Planet_Orbis(1), 10.0f);
    EXPECT_EQ(count(QStringLiteral("C_Horoskop_Arten_Planeten WHERE Horoskop_Art_ID = 1 AND Orbis = 0.3")), 0);
}

}  // namespace
