// Screen layouts: lookup with its cache, the aspect flags, storing in one transaction, insert,
// the default layout and the combo fill.
#include "Katalog2Fixture.h"
#include "VectorCombo.h"

namespace morvalen::testing {
namespace {

// Exercises one shared layout catalogue and compares what it answers from memory with what stands
// in the tables. Find_ID makes a layout current, the setters change it in memory only, and
// Write_Data stores it. Stored rows are checked by a direct query, so that the catalogue's memory
// cannot confirm itself. A confirmed layout is not read again until Invalidate or Unload, so a
// test that alters its rows behind the catalogue must call one of them before it can see the
// change.
class DarstellungenTest : public Katalog2Test {};

// A reference to the global catalogue, not a copy, so every call in a test works on the same
// current layout.
clCDarstellungen& S = Config_Darstellungen;

// The default limit of 20 goes past the 12 aspects of the standard layout, so a flag set by
// mistake above them shows as well.
std::vector<long> drawn(long bis = 20) {
    std::vector<long> ids;
    for (long a = 1; a <= bis; ++a)
        if (S.Aspekt_Darstellung_Aktiv(a)) ids.push_back(a);
    return ids;
}

// An aspect is drawn when it has a row for the layout, so the ids alone describe the stored flags.
// The sorting makes the list comparable with a literal one.
std::vector<long> storedRows(long layout) {
    std::vector<long> ids;
    QSqlQuery q(db::handle(db::DB_Horoskop));
    q.exec(QStringLiteral("SELECT Aspekt_ID FROM C_Darstellungen_Aspekte_Grafik WHERE Darstellung_ID = %1 "
                          "ORDER BY Aspekt_ID")
               .arg(layout));
    while (q.next()) ids.push_back(q.value(0).toLongLong());
    return ids;
}

TEST_F(DarstellungenTest, FindIdMakesALayoutCurrentWithItsFlags) {
    const struct {
        long id;
        int found;
        const char* name;
        bool mittelkreis;
        std::vector<long> aspekte;
    } cases[] = {
        {1, 1, "Standard", false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {2, 1, "Hauptaspekte", true, {1, 2, 3, 4, 5}},
        // A missing layout keeps name and flag of the layout before and has no aspect rows.
        {99, 0, "Hauptaspekte", true, {}},
        {99, 0, "Hauptaspekte", true, {}},
    };
    // The cases run in order on the same catalogue: 99 keeps the name and flag of layout 2 only
    // because 2 came just before. Asking for 99 twice shows that a miss is not taken for a
    // confirmed layout the second time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(S.Find_ID(c.id), c.found);
        // Even a missing layout becomes the current id, so only the result of Find_ID tells
        // whether it exists.
        EXPECT_EQ(S.id(), c.id);
        EXPECT_EQ(S.Name(), QString::fromUtf8(c.name));
        EXPECT_EQ(S.Mittelkreis_leer(), c.mittelkreis);
        EXPECT_EQ(drawn(), c.aspekte);
        EXPECT_FALSE(S.Aspekt_Darstellung_Aktiv(0));
        EXPECT_FALSE(S.Aspekt_Darstellung_Aktiv(-3));
    }
    EXPECT_EQ(S.Default_ID(), 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DarstellungenTest, ConfirmedLayoutAnswersFromMemoryUntilInvalidate) {
    EXPECT_FALSE(S.Aspekt_Darstellung_Aktiv(1));  // nothing current yet
    ASSERT_EQ(S.Find_ID(2), 1);
    // Changes both tables behind the catalogue. The next Find_ID for the same id must still answer
    // with the old flags.
    exec("DELETE FROM C_Darstellungen_Aspekte_Grafik WHERE Darstellung_ID = 2");
    exec("UPDATE C_Darstellungen_Def SET Mittelkreis_leer = 0 WHERE ID = 2");
    EXPECT_EQ(S.Find_ID(2), 1);
    EXPECT_EQ(drawn(), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(S.Mittelkreis_leer());
    S.Invalidate();
    // Invalidate resets the current id to 0, which makes the next Find_ID read the tables again.
    EXPECT_EQ(S.id(), 0);
    EXPECT_EQ(S.Find_ID(2), 1);
    EXPECT_TRUE(drawn().empty());
    EXPECT_FALSE(S.Mittelkreis_leer());
}

TEST_F(DarstellungenTest, FlagAboveTheTableGrowsItAndIsStored) {
    ASSERT_EQ(S.Find_ID(2), 1);
    EXPECT_FALSE(S.Aspekt_Darstellung_Aktiv(20));
    // Setting a flag beyond the loaded table extends it; the ids in between, such as 19, stay off.
    S.Aspekt_Darstellung_Aktiv(20, true);
    S.Aspekt_Darstellung_Aktiv(1, false);
    S.Aspekt_Darstellung_Aktiv(0, true);  // ignored
    S.Mittelkreis_leer(false);
    EXPECT_TRUE(S.Aspekt_Darstellung_Aktiv(20));
    EXPECT_FALSE(S.Aspekt_Darstellung_Aktiv(19));
    S.Write_Data();
    EXPECT_EQ(messages.count(), 0);
    // From 1 to 5 the write drops 1 and adds 20. The ignored id 0 must not leave a row either.
    EXPECT_EQ(storedRows(2), (std::vector<long>{2, 3, 4, 5, 20}));
    EXPECT_EQ(scalar("SELECT Mittelkreis_leer FROM C_Darstellungen_Def WHERE ID = 2").toInt(), 0);
    // The other layout is untouched.
    EXPECT_EQ(storedRows(1).size(), 12u);
}

TEST_F(DarstellungenTest, InsertThenWriteStoresACopyOfTheCurrentLayout) {
    ASSERT_EQ(S.Find_ID(2), 1);
    S.Aspekt_Darstellung_Aktiv(8, true);  // an unstored change goes into the new layout
    // Insert makes the new layout current and keeps the flags in memory, so the following
    // Write_Data stores them under id 3. Layout 2 never receives aspect 8, since it was not
    // written.
    const long neu = S.Insert(QStringLiteral("Meine"));
    EXPECT_EQ(neu, 3);
    EXPECT_EQ(S.id(), 3);
    EXPECT_EQ(S.Find_ID(3), 1);  // confirmed: answered from memory
    S.Write_Data();
    EXPECT_EQ(storedRows(3), (std::vector<long>{1, 2, 3, 4, 5, 8}));
    EXPECT_EQ(storedRows(2), (std::vector<long>{1, 2, 3, 4, 5}));
    // Drops the memory, so that the name and the flag below can only come from the tables.
    S.Unload();
    ASSERT_EQ(S.Find_ID(3), 1);
    EXPECT_EQ(S.Name(), QStringLiteral("Meine"));
    EXPECT_TRUE(S.Mittelkreis_leer());
    // The name list is read again and holds the new layout.
    VectorCombo combo;
    S.Fill_Combo(combo, -1);
    EXPECT_EQ(combo.texts, (std::vector<QString>{"Standard", "Hauptaspekte", "Meine"}));
}

TEST_F(DarstellungenTest, LayoutWithoutRowIsReportedAndNothingIsWritten) {
    ASSERT_EQ(S.Find_ID(2), 1);
    // The settings dialog deleted the layout and invalidated the catalogue.
    exec("DELETE FROM C_Darstellungen_Aspekte_Grafik WHERE Darstellung_ID = 2");
    exec("DELETE FROM C_Darstellungen_Def WHERE ID = 2");
    S.Invalidate();
    // Counted after the deletion, so that any row added by the write would change the number.
    const long rows = count("C_Darstellungen_Aspekte_Grafik");
    // Invalidate left 0 as the current id, so the write looks for layout 0, and this is the id the
    // message names.
    S.Write_Data();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("Darstellung nicht gefunden ID=0"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Morvalen"));
    EXPECT_EQ(count("C_Darstellungen_Aspekte_Grafik"), rows);
    EXPECT_EQ(count("C_Darstellungen_Def"), 1);
}

TEST_F(DarstellungenTest, FailedRewriteKeepsTheStoredAspectRows) {
    // The trigger aborts for aspect 13 only, so the write fails on one row while the twelve others
    // are acceptable. All the old rows must survive this.
    exec(
        "CREATE TRIGGER kaputt BEFORE INSERT ON C_Darstellungen_Aspekte_Grafik WHEN NEW.Aspekt_ID = 13 "
        "BEGIN SELECT RAISE(ABORT, 'kaputt'); END");
    ASSERT_EQ(S.Find_ID(1), 1);
    S.Aspekt_Darstellung_Aktiv(13, true);
    S.Mittelkreis_leer(true);
    S.Write_Data();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Fehler beim Speichern der Darstellung ID=1")));
    EXPECT_EQ(storedRows(1), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The flag lives in another table than the aspect rows, and its old value shows that both
    // belong to the same transaction.
    EXPECT_EQ(scalar("SELECT Mittelkreis_leer FROM C_Darstellungen_Def WHERE ID = 1").toInt(), 0);
}

TEST_F(DarstellungenTest, FillComboClearsListsAllAndSelectsTheLayoutOfTheKind) {
    // Kind 3 gets layout 2, which is at position 1 of the combo. Kind 4 gets a layout that does
    // not exist, so nothing is selected.
    exec("UPDATE C_Horoskop_Arten_Def SET Darstellung = 2 WHERE id = 3");
    exec("UPDATE C_Horoskop_Arten_Def SET Darstellung = 77 WHERE id = 4");
    const struct {
        long art;
        int current;
    } cases[] = {{3, 1}, {1, 0}, {4, -1}, {-1, -1}, {999, -1}};
    for (const auto& c : cases) {
        VectorCombo combo;
        // The old entry must be gone after the fill, otherwise the positions would be off by one.
        combo.addItem(QStringLiteral("alt"), 5);
        S.Fill_Combo(combo, c.art);
        EXPECT_EQ(combo.texts, (std::vector<QString>{"Standard", "Hauptaspekte"})) << c.art;
        EXPECT_EQ(combo.data, (std::vector<qint64>{1, 2}));
        EXPECT_EQ(combo.current, c.current) << "kind " << c.art;
    }
    VectorCombo combo;
    S.Fill_Combo(combo, 3);
    // The fill looks the kind up in the chart-kind catalogue and leaves it current there. Code
    // that relies on another current kind must look it up again afterwards.
    EXPECT_EQ(Config_Horoskopart.id(), 3);
}

TEST_F(DarstellungenTest, EmptyLayoutTableLeavesTheComboAndGivesNoDefault) {
    exec("DELETE FROM C_Darstellungen_Def");
    VectorCombo combo;
    combo.addItem(QStringLiteral("alt"), 5);
    // Unlike a normal fill, this one must not clear the combo: the old entry stays when there are
    // no layouts to put in its place.
    S.Fill_Combo(combo, 1);
    EXPECT_EQ(combo.texts, (std::vector<QString>{"alt"}));
    EXPECT_EQ(S.Default_ID(), 0);
    // The fill and the question for the default each report the empty table, which makes two
    // messages.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("Kein Eintrag in C_Darstellungen_Def"));
    EXPECT_EQ(messages.last().title, QStringLiteral("clCDarstellungen.Load_Namen_arr"));
}

}  // namespace
}  // namespace morvalen::testing
