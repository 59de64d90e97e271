// Closing the main window: the history rewrite, the removal of the temporary charts (and the
// keeping of those that saved charts are based on), and the closed databases.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

#include "ShellFixture.h"
#include "dbcore/Db.h"
#include "shell/Global.h"

using namespace morvalen;

namespace {

// Seeds the chart database, takes the main window through one load and close, then checks what the
// shutdown left in the tables and in the notes folder. Tests insert charts and references before
// startAndClose, which closes the test's connection, loads the window, runs an optional callback
// and closes it again. History entries are added in that callback, between load and close.
// Afterwards rows, count and rowsOf read the result. Folder 9999 holds the temporary charts,
// folder 1 the saved ones in these tests.
class Shutdown : public morvalen::testing::ShellDataTest {
protected:
    // Rows of the program's tables, read after the shutdown through the test's own connection.
    QList<QStringList> rows(const QString& sql) {
        QList<QStringList> out;
        QSqlQuery q(horos());
        // An ASSERT cannot be used in a function that returns a value, so a failing query is
        // recorded with its SQL and the caller gets an empty list.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString();
            out << r;
        }
        return out;
    }
    // A query without any row also gives 0, since value() falls back to an empty default.
    // Comparing with 0 therefore cannot tell a missing row from a stored zero, while comparing
    // with 1 does prove the row is there.
    int count(const QString& sql) { return rows(sql).value(0).value(0).toInt(); }
    // A chart with one row in every table that belongs to it.
    long chartWithRows(const QString& name, long ordner) {
        const long id = addHoroskop(name, 1, ordner);
        // The table list must match the one in rowsOf: one row in each of six tables, so an
        // untouched chart counts 6 and a fully removed one 0.
        for (const char* sql :
             {"INSERT INTO Planet (Person_ID, Planet_ID, \"Länge\") VALUES (%1, 1, 10.5)",
              "INSERT INTO \"Häuser\" (Person_ID, \"Häusersystem_ID\", H_1) VALUES (%1, 1, 3)",
              "INSERT INTO Aspekt (Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID) VALUES (%1, 1, 2, 1)",
              "INSERT INTO Verteilung (Person_ID, Verteilung_Typ_ID) VALUES (%1, 1)",
              "INSERT INTO \"Suchwörter\" (Person_ID, Suchwort) VALUES (%1, 'x')",
              "INSERT INTO Energie_Beziehung (Person_ID) VALUES (%1)"})
            exec(QString::fromUtf8(sql).arg(id));
        return id;
    }
    int rowsOf(long id) {
        int n = 0;
        for (const char* t : {"Planet", "\"Häuser\"", "Aspekt", "Verteilung", "\"Suchwörter\"", "Energie_Beziehung"})
            n += count(QString("SELECT count(*) FROM %1 WHERE Person_ID = %2").arg(QString::fromUtf8(t)).arg(id));
        return n;
    }
    // The ASSERT leaves only this helper, so after a failed load the calling test still runs its
    // own checks. Without a callback the window closes straight after loading.
    void startAndClose(const std::function<void()>& whileOpen = {}) {
        horos().close();
        ASSERT_TRUE(load());
        if (whileOpen) whileOpen();
        main->close();
        EXPECT_FALSE(db::isOpen(db::DB_Horoskop));
        EXPECT_FALSE(db::isOpen(db::DB_Orte));
    }
};

// The newest entry stands at the top, so the three get positions 1 (RAD), 2 (Tmp) and 3 (SOL). The
// temporary one is left out and the others are not renumbered, which leaves a gap at 2.
TEST_F(Shutdown, HistoryKeepsListPositionsAndSkipsTemporaryEntries) {
    startAndClose([this] {
        main->Add_History("SOL: Anna Solar", 3);
        main->Add_History("Tmp: TRA: Anna Transit", 2);
        main->Add_History("RAD: Anna", 1);
    });
    EXPECT_EQ(rows("SELECT Nummer, Text, Person_ID FROM History ORDER BY Nummer"),
              (QList<QStringList>{{"1", "RAD: Anna", "1"}, {"3", "SOL: Anna Solar", "3"}}));
}

// The match is case-sensitive and needs no space after the colon: "Tmp:Ohne Leerzeichen" at
// position 1 is dropped, "tmp: Kleinschreibung" at 2 is kept.
TEST_F(Shutdown, OnlyTheExactMarkerCountsAsTemporary) {
    startAndClose([this] {
        main->Add_History("tmp: Kleinschreibung", 5);
        main->Add_History("Tmp:Ohne Leerzeichen", 4);
    });
    EXPECT_EQ(rows("SELECT Nummer, Text FROM History ORDER BY Nummer"),
              (QList<QStringList>{{"2", "tmp: Kleinschreibung"}}));
}

TEST_F(Shutdown, AnEmptyListEmptiesTheTable) {
    // The old row is there before loading, so a shutdown that only wrote the current entries
    // without deleting first would leave it behind.
    exec("INSERT INTO History (Nummer, Text, Person_ID) VALUES (1, 'RAD: Alt', 1)");
    startAndClose([this] { main->findChild<QComboBox*>("TB_Combo_History")->clear(); });
    EXPECT_EQ(count("SELECT count(*) FROM History"), 0);
}

TEST_F(Shutdown, TemporaryChartsGoWithAllTheirRowsSavedOnesStay) {
    const long saved = chartWithRows("Gespeichert", 1);
    const long tmp1 = chartWithRows("Temp 1", 9999);
    const long tmp2 = chartWithRows("Temp 2", 9999);
    // The reference runs from the temporary chart to the saved one, so no saved chart depends on
    // tmp1 and it may go.
    addRef(tmp1, saved);  // a temporary transit on a saved radix
    QDir().mkpath(dataFolder() + "Notes");
    for (long id : {saved, tmp1}) {
        // The id is padded with zeros to seven digits: 12 gives N0000012.TXT.
        QFile f(dataFolder() + QString("Notes/N%1.TXT").arg(id, 7, 10, QChar('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    startAndClose();

    EXPECT_EQ(count("SELECT count(*) FROM Person WHERE Ordner_ID = 9999"), 0);
    for (long id : {tmp1, tmp2}) {
        EXPECT_EQ(count(QString("SELECT count(*) FROM Person WHERE id = %1").arg(id)), 0);
        EXPECT_EQ(rowsOf(id), 0);
    }
    EXPECT_EQ(count(QString("SELECT count(*) FROM Person_Ref WHERE Person_from = %1").arg(tmp1)), 0);
    // The value 1 shows both that the row still exists and that its folder is unchanged.
    EXPECT_EQ(count(QString("SELECT Ordner_ID FROM Person WHERE id = %1").arg(saved)), 1);
    EXPECT_EQ(rowsOf(saved), 6);
    // Its notes stay, as a deleted chart's do.
    EXPECT_TRUE(QFile::exists(dataFolder() + QString("Notes/N%1.TXT").arg(tmp1, 7, 10, QChar('0'))));
    EXPECT_TRUE(QFile::exists(dataFolder() + QString("Notes/N%1.TXT").arg(saved, 7, 10, QChar('0'))));
}

// Notes typed for a temporary chart are the user's text like any other: the chart goes, its notes
// file stays as it is, under its own name.
TEST_F(Shutdown, TheNotesOfTemporaryChartsStayUnderTheirOwnName) {
    const long tmp = chartWithRows("Transit: Anna", 9999);
    const QString datei = QString("N%1.TXT").arg(tmp, 7, 10, QChar('0'));
    QDir().mkpath(dataFolder() + "Notes");
    {
        // The inner block destroys the file object, which flushes and closes the file before the
        // shutdown runs.
        QFile f(dataFolder() + "Notes/" + datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The single byte \xfc is not valid UTF-8, so reading and rewriting the text as UTF-8
        // would change it. The literal is split there because the hex escape would otherwise take
        // in the "f" that follows.
        f.write(
            "Transit: Anna\r\nDer Tag der Pr\xfc"
            "fung\r\n");
    }
    startAndClose();

    EXPECT_EQ(count(QString("SELECT count(*) FROM Person WHERE id = %1").arg(tmp)), 0);
    // Listing the whole folder also catches a renamed file or an extra copy.
    EXPECT_EQ(QDir(dataFolder() + "Notes").entryList(QDir::Files), QStringList{datei});
    QFile f(dataFolder() + "Notes/" + datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              "Transit: Anna\r\nDer Tag der Pr\xfc"
              "fung\r\n");
}

// Keeping follows the chain of references: savedTransit needs tmpRadix, which needs tmpBase, so
// both move to folder 1 with their rows. tmpTransit refers to the same base, but no saved chart
// refers to it, so it is deleted.
TEST_F(Shutdown, TemporaryChartsThatSavedChartsAreBasedOnMoveToFolderOne) {
    const long tmpRadix = chartWithRows("Temp Radix", 9999);
    const long tmpBase = chartWithRows("Temp Basis des Radix", 9999);
    const long savedTransit = chartWithRows("Gespeicherter Transit", 1);
    const long tmpTransit = chartWithRows("Temp Transit", 9999);
    addRef(savedTransit, tmpRadix);  // saved chart on a temporary base
    addRef(tmpRadix, tmpBase);       // ... whose own base is temporary, too
    addRef(tmpTransit, tmpRadix);    // a temporary chart on the same base goes
    startAndClose();

    for (long id : {tmpRadix, tmpBase}) {
        EXPECT_EQ(count(QString("SELECT Ordner_ID FROM Person WHERE id = %1").arg(id)), 1) << id;
        EXPECT_EQ(rowsOf(id), 6) << id;
    }
    // Both links of the chain must survive the move, or the kept charts would lose their bases.
    EXPECT_EQ(count(QString("SELECT count(*) FROM Person_Ref WHERE Person_from = %1").arg(savedTransit)), 1);
    EXPECT_EQ(count(QString("SELECT count(*) FROM Person_Ref WHERE Person_from = %1").arg(tmpRadix)), 1);
    EXPECT_EQ(count(QString("SELECT count(*) FROM Person WHERE id = %1").arg(tmpTransit)), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Person WHERE Ordner_ID = 9999"), 0);
}

TEST_F(Shutdown, FailuresAreReportedInTheLanguageInUse) {
    const long tmp = addHoroskop("Tmp", 1, 9999);
    // The triggers make SQLite abort each insert into History and each delete from Person, so both
    // steps of the shutdown fail.
    exec("CREATE TRIGGER keine_history BEFORE INSERT ON History BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    exec("CREATE TRIGGER kein_loeschen BEFORE DELETE ON Person BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    const struct {
        float sprache;
        const char* history;
        const char* temp;
    } cases[] = {
        {1, "Die Liste der letzten Horoskope konnte nicht gespeichert werden.",
         "Die temporären Horoskope konnten nicht gelöscht werden"},
        {2, "The list of the last horoscopes could not be saved.", "The temporary horoscopes could not be deleted"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprache);
        setLanguageRow(c.sprache);
        messages.clear();
        // The entry is needed for the first failure, because the insert trigger fires only when a
        // row is written.
        startAndClose([this] { main->Add_History("RAD: Anna", 1); });
        // Stops the test before the indexed reads below if a message is missing. The history
        // failure comes first, and the second message shows that the shutdown went on to the
        // temporary charts.
        ASSERT_EQ(messages.count(), 2);
        EXPECT_TRUE(messages.messages()[0].text.startsWith(QString::fromUtf8(c.history)))
            << messages.messages()[0].text.toStdString();
        EXPECT_TRUE(messages.messages()[1].text.startsWith(QString::fromUtf8(c.temp)))
            << messages.messages()[1].text.toStdString();
        // The chart survives the failed delete, which also leaves the second pass something to
        // fail on.
        EXPECT_EQ(count(QString("SELECT count(*) FROM Person WHERE id = %1").arg(tmp)), 1);
    }
}

TEST_F(Shutdown, ClosingTwiceRunsTheShutdownOnce) {
    horos().close();
    ASSERT_TRUE(load());
    main->Add_History("RAD: Anna", 1);
    main->close();
    // Calls the unload handler directly after close() has already run the shutdown. The second
    // call must neither report an error nor change the one stored history row.
    main->MDIForm_Unload();
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM History"), 1);
}

}  // namespace
