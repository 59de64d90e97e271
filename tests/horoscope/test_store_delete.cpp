// Deleting a stored chart: its own rows in every table and its history rows go, in one
// transaction, and its notes file is set aside; links of other charts to it stay; a failure leaves
// everything in place.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "StoreFixture.h"
#include "dbcore/DBService2_Horoskop.h"
#include "platform/Paths.h"

using namespace morvalen;

namespace {

class DeleteHoroskop : public morvalen::testing::StoreTest {
protected:
    // A chart with one row in every table that belongs to it, and a link to reference `ref`.
    int anlegen(const char* name, int ref) {
        run(QStringLiteral("INSERT INTO Person (Typ_ID, Name, Ordner_ID) VALUES (1, ?, 1)"), {QString::fromUtf8(name)});
        const int id = scalar(QStringLiteral("SELECT max(id) FROM Person")).toInt();
        const QVariant v(id);
        if (ref > 0)
            run(QStringLiteral("INSERT INTO Person_Ref (Person_from, Person_to, Type_ID) VALUES (?, ?, 1)"), {v, ref});
        run(QStringLiteral("INSERT INTO Planet (Person_ID, Planet_ID, Länge, Speed, Haus) VALUES (?, 1, 10, 1, 1)"),
            {v});
        run(QStringLiteral("INSERT INTO Häuser (Person_ID, Häusersystem_ID, H_1) VALUES (?, 1, 5)"), {v});
        run(QStringLiteral("INSERT INTO Energie_Beziehung (Person_ID) VALUES (?)"), {v});
        run(QStringLiteral("INSERT INTO Verteilung (Person_ID, Verteilung_Typ_ID) VALUES (?, 1)"), {v});
        run(QStringLiteral("INSERT INTO Suchwörter (Person_ID, Suchwort) VALUES (?, 'x')"), {v});
        run(QStringLiteral("INSERT INTO Aspekt (RefNo, Person_ID, Planet1_ID, Planet2_ID, Aspekt_ID, Orbis) "
                           "VALUES (0, ?, 1, 2, 1, 5)"),
            {v});
        run(QStringLiteral("INSERT INTO History (Nummer, Text, Person_ID) VALUES (?, ?, ?)"),
            {id, QStringLiteral("RAD: ") + QString::fromUtf8(name), v});
        QDir().mkpath(platform::Paths::notesFolder());
        QFile f(DBService2::Notizdatei(id));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
        return id;
    }
    // What anlegen leaves: every table one row, Person_Ref only with a reference.
    static std::vector<int> voll(bool mitLink) {
        std::vector<int> n(9, 1);
        n[0] = mitLink ? 1 : 0;
        return n;
    }
    // Rows that refer to id, table by table, through the columns the deletion clears.
    std::vector<int> zeilen(int id) {
        std::vector<int> n;
        for (const char* sql :
             {"SELECT count(*) FROM Person_Ref WHERE Person_from = ?",
              "SELECT count(*) FROM Planet WHERE Person_ID = ?", "SELECT count(*) FROM Häuser WHERE Person_ID = ?",
              "SELECT count(*) FROM Energie_Beziehung WHERE Person_ID = ?",
              "SELECT count(*) FROM Verteilung WHERE Person_ID = ?",
              "SELECT count(*) FROM Suchwörter WHERE Person_ID = ?", "SELECT count(*) FROM Aspekt WHERE Person_ID = ?",
              "SELECT count(*) FROM History WHERE Person_ID = ?", "SELECT count(*) FROM Person WHERE id = ?"})
            n.push_back(zahl(QString::fromUtf8(sql), {id}));
        return n;
    }
};

TEST_F(DeleteHoroskop, RemovesOwnRowsAndNotesButKeepsLinksOfOthers) {
    const int radix = anlegen("Radix", 0);
    const int solar = anlegen("Solar", radix);
    const int anderer = anlegen("Anderer", 0);

    DBService2::Delete_Horoskop(radix);

    EXPECT_EQ(zeilen(radix), std::vector<int>(9, 0));
    EXPECT_FALSE(QFile::exists(DBService2::Notizdatei(radix)));
    // The solar return and its link to the deleted radix stay, as do unrelated charts.
    EXPECT_EQ(zeilen(solar), voll(true));
    EXPECT_EQ(zahl(QStringLiteral("SELECT count(*) FROM Person_Ref WHERE Person_to = ?"), {radix}), 1);
    EXPECT_EQ(zeilen(anderer), voll(false));
    EXPECT_TRUE(QFile::exists(DBService2::Notizdatei(solar)));
    EXPECT_TRUE(QFile::exists(DBService2::Notizdatei(anderer)));

    // Ids are never given out again: the next chart gets a higher number than the deleted one
    // even when the deleted chart had the highest.
    DBService2::Delete_Horoskop(anderer);
    const int neu = anlegen("Neu", 0);
    EXPECT_GT(neu, anderer);
}

// The notes of a deleted chart are the user's text: they stay in the notes folder, but under a
// name that says whose they were and that no chart's notes file has, so that a chart which later
// takes the number (a restored older backup) does not show them as its own. A chart's name with
// characters no file name holds and a name taken already lose no note.
TEST_F(DeleteHoroskop, TheNotesOfADeletedChartAreSetAsideUnderANameThatSaysWhoseTheyWere) {
    const QString ordner = platform::Paths::notesFolder();
    const auto lies = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const auto nummer = [](int id) { return QStringLiteral("N%1").arg(id, 7, 10, QLatin1Char('0')); };

    const int anna = anlegen("Anna Müller", 0);
    const int schraeg = anlegen("A/B: \"C\"?", 0);
    const int besetzt = anlegen("Bert", 0);
    // A long name is cut, not inside the moon's two UTF-16 code units.
    const QByteArray lang = QByteArray(59, 'a') +
                            "\xf0\x9f\x8c\x99"
                            "b";
    const int langerName = anlegen(lang.constData(), 0);
    // A note set aside before under the name the next one would take.
    const QString vorher = ordner + nummer(besetzt) + QStringLiteral(" gelöscht (Bert).TXT");
    {
        QFile f(vorher);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    for (const int id : {anna, schraeg, besetzt, langerName}) DBService2::Delete_Horoskop(id);

    EXPECT_EQ(lies(ordner + nummer(anna) + QStringLiteral(" gelöscht (Anna Müller).TXT")), "Anna Müller");
    EXPECT_EQ(lies(ordner + nummer(schraeg) + QStringLiteral(" gelöscht (A_B_ _C__).TXT")), "A/B: \"C\"?");
    EXPECT_EQ(lies(vorher), "alt");
    EXPECT_EQ(lies(ordner + nummer(besetzt) + QStringLiteral(" gelöscht (Bert) 2.TXT")), "Bert");
    EXPECT_EQ(lies(ordner + nummer(langerName) + QStringLiteral(" gelöscht (") + QString(59, QLatin1Char('a')) +
                   QStringLiteral(").TXT")),
              lang);
    for (const int id : {anna, schraeg, besetzt, langerName}) {
        EXPECT_FALSE(QFileInfo::exists(DBService2::Notizdatei(id)));
        // No chart's notes file: nothing that looks for the notes of a number finds these.
        for (const QString& name : QDir(ordner).entryList(QDir::Files)) EXPECT_NE(DBService2::Notiz_ID(name), id);
    }
}

TEST_F(DeleteHoroskop, NotesFileNameHasSevenDigits) {
    const struct {
        qint32 id;
        const char* name;
    } faelle[] = {{1, "N0000001.TXT"}, {42, "N0000042.TXT"}, {1234567, "N1234567.TXT"}};
    for (const auto& f : faelle)
        EXPECT_EQ(DBService2::Notizdatei(f.id).toStdString(),
                  (platform::Paths::notesFolder() + QString::fromUtf8(f.name)).toStdString());
}

TEST_F(DeleteHoroskop, UnknownIdDeletesNothingAndSaysNothing) {
    const int id = anlegen("Bleibt", 0);
    DBService2::Delete_Horoskop(id + 100);
    DBService2::Delete_Horoskop(0);
    EXPECT_EQ(zeilen(id), voll(false));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(DeleteHoroskop, FailureHalfWayLeavesTheChartWhole) {
    const int id = anlegen("Radix", 0);
    // The seventh statement (Aspekt) fails after six tables were already emptied.
    run(
        QStringLiteral("CREATE TRIGGER test_scheitern BEFORE DELETE ON Aspekt "
                       "BEGIN SELECT RAISE(ABORT, 'forced failure'); END"));
    EXPECT_THROW(DBService2::Delete_Horoskop(id), db::DbError);
    EXPECT_EQ(zeilen(id), voll(false));
    EXPECT_TRUE(QFile::exists(DBService2::Notizdatei(id)));
    EXPECT_EQ(integritaet().toStdString(), "ok");
    // The database is usable afterwards: no transaction was left open.
    run(QStringLiteral("DROP TRIGGER test_scheitern"));
    DBService2::Delete_Horoskop(id);
    EXPECT_EQ(zeilen(id), std::vector<int>(9, 0));
}

}  // namespace
