// A statement on the engine's own handle reads what a Qt result reads: the lists built from it
// (the browser's) must show the same names, null or empty, whatever their letters.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <iterator>

#include "dbcore/Db.h"
#include "dbcore/SqliteHandle.h"

namespace {

namespace db = morvalen::db;

// Each test gets its own empty table T in an in-memory database. That database lives only as long
// as its connection, so the connection stays registered under kName from SetUp to TearDown, and
// both ways of reading go through it.
class AnweisungDb : public ::testing::Test {
protected:
    void SetUp() override {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        d.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(d.open());
        QSqlQuery q(d);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, Name TEXT, Wert REAL)")));
    }
    // The inner braces end the QSqlDatabase copy before removeDatabase, which would otherwise find
    // the connection still in use.
    void TearDown() override {
        { QSqlDatabase::database(kName, false).close(); }
        QSqlDatabase::removeDatabase(kName);
    }
    // With false, a closed connection is handed back closed instead of being reopened, which here
    // would mean a new, empty database.
    static QSqlDatabase verbindung() { return QSqlDatabase::database(kName, false); }
    static constexpr const char* kName = "anweisung_test";
};

TEST_F(AnweisungDb, ReadsEveryTextAsTheQtResultDoes) {
    // A null variant and a null QString are bound as NULL, the empty literal as an empty text.
    const QVariant namen[] = {QVariant(),
                              QVariant(QString()),
                              QVariant(QStringLiteral("")),
                              QVariant(QStringLiteral("Müller-Lüdenscheidt")),
                              QVariant(QStringLiteral("Straße ß ÅÉÎ")),
                              QVariant(QStringLiteral("Łódź Ωμέγα 東京 \U0001F31E")),
                              QVariant(QStringLiteral("a\tb c  "))};
    QSqlQuery einfuegen(verbindung());
    ASSERT_TRUE(einfuegen.prepare(QStringLiteral("INSERT INTO T (id, Name, Wert) VALUES (?, ?, ?)")));
    int id = 0;
    for (const QVariant& n : namen) {
        // Ids count from 1, so the row with id n holds namen[n - 1].
        einfuegen.addBindValue(++id);
        einfuegen.addBindValue(n);
        einfuegen.addBindValue(id * 0.5);
        ASSERT_TRUE(einfuegen.exec());
    }
    QSqlQuery qt(verbindung());
    ASSERT_TRUE(qt.exec(QStringLiteral("SELECT id, Name, Wert FROM T WHERE id >= 1 ORDER BY id")));
    db::Anweisung a(db::sqliteHandle(verbindung()),
                    QStringLiteral("SELECT id, Name, Wert FROM T WHERE id >= ? ORDER BY id"), {1},
                    QStringLiteral("Test"));
    int zeilen = 0;
    while (qt.next()) {
        // Both results advance in step; without a row here the comparisons below would have
        // nothing to read.
        ASSERT_TRUE(a.next());
        ++zeilen;
        EXPECT_EQ(a.ganz(0), qt.value(0).toLongLong());
        const QString erwartet = qt.value(1).toString();
        EXPECT_EQ(a.textWert(1), erwartet) << zeilen;
        // QString's == takes null and empty as equal, so nullness needs a check of its own.
        EXPECT_EQ(a.textWert(1).isNull(), erwartet.isNull()) << zeilen;
        EXPECT_EQ(a.istNull(1), qt.value(1).isNull()) << zeilen;
        EXPECT_DOUBLE_EQ(a.reell(2), qt.value(2).toDouble());
    }
    EXPECT_FALSE(a.next());
    // Guards against a loop that compared too few rows, or none.
    EXPECT_EQ(zeilen, static_cast<int>(std::size(namen)));

    // The statement again with another value.
    a.neu({6});
    // Now id >= 6 holds for rows 6 and 7, and the first is namen[5].
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.textWert(1), namen[5].toString());
}

TEST_F(AnweisungDb, AFailureSaysWhoReadAndWhat) {
    try {
        // SQLite refuses the unknown column when preparing, and next() is not called here: the
        // constructor itself has to throw.
        db::Anweisung a(db::sqliteHandle(verbindung()), QStringLiteral("SELECT Kein FROM T"), {},
                        QStringLiteral("Leser"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Leser: "))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("Kein"))) << e.text().toStdString();
    }
}

}  // namespace
