// Deleting a stored chart: its own rows in every table and its history rows go, in one
// transaction; its notes file and links of other charts to it stay; a failure leaves everything in
// place.
#include <QDir>
#include <QFile>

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

TEST_F(DeleteHoroskop, RemovesOwnRowsButKeepsItsNotesAndLinksOfOthers) {
    const int radix = anlegen("Radix", 0);
    const int solar = anlegen("Solar", radix);
    const int anderer = anlegen("Anderer", 0);

    DBService2::Delete_Horoskop(radix);

    EXPECT_EQ(zeilen(radix), std::vector<int>(9, 0));
    EXPECT_TRUE(QFile::exists(DBService2::Notizdatei(radix)));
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

// The notes of a deleted chart are the user's text: the file stays as it is, under its own name,
// so that a backup restored later, which brings the chart back under its number, shows them
// again. Whatever the file holds (line ends, an encoding other than UTF-8) and whatever the
// chart's name, nothing is renamed, rewritten or put beside it.
TEST_F(DeleteHoroskop, TheNotesOfADeletedChartStayUnderTheirOwnNameByteForByte) {
    const QString ordner = platform::Paths::notesFolder();
    const auto lies = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const struct {
        const char* name;
        QByteArray notiz;
    } faelle[] = {
        {"Anna Müller", "Anna M\xc3\xbcller\r\nihre Notiz\r\n"},
        {"A/B: \"C\"?", QByteArray("\xff\xfe"
                                   "A\0/\0B\0\n\0",
                                   10)},
        {"Bert", "Bert\nM\xfcller, Windows-1252\n"},
    };
    QStringList erwartet;
    std::vector<int> ids;
    for (const auto& f : faelle) {
        const int id = anlegen(f.name, 0);
        QFile w(DBService2::Notizdatei(id));
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(f.notiz);
        ids.push_back(id);
        erwartet << DBService2::Notizdateiname(id);
    }
    for (const int id : ids) DBService2::Delete_Horoskop(id);

    EXPECT_EQ(QDir(ordner).entryList(QDir::Files, QDir::Name), erwartet);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(faelle[i].name);
        EXPECT_EQ(zeilen(ids[i]), std::vector<int>(9, 0));
        EXPECT_EQ(lies(DBService2::Notizdatei(ids[i])), faelle[i].notiz);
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
